/*
 * Judges a module file from its bytes alone, so that nothing in it is mapped or run first.
 * ModuleFault reads the whole file into memory, then checks it in widening steps: identity bytes,
 * header, program headers, section table, and last the build stamp. Each step relies on the bounds
 * proved by the one before, so their order matters. The first failed check gives the reason
 * returned, and only a matching stamp gives the empty string.
 */
#include "app/views/module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

// The program's own ELF header, which the linker places at its start.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace views {
namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Section = ElfW(Shdr);

// A module is a few megabytes; past this it is not one of ours.
constexpr off_t LargestModule = off_t(1) << 30;

// Fills the buffer to the size it was given, since one read may return less. A file that ends
// early gives false; an empty buffer gives true without a read.
bool ReadWhole(int descriptor, std::vector<unsigned char>* bytes) {
  size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t got = read(descriptor, bytes->data() + done, bytes->size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += size_t(got);
  }
  return true;
}

// Whether [offset, offset + count * size) lies within the file.
bool Within(size_t fileSize, uint64_t offset, uint64_t count, uint64_t size) {
  // The division keeps count * size below from wrapping. In a file of 1000 bytes, 2 entries of 56
  // at offset 900 pass here, but 112 exceeds the 100 left.
  if (size != 0 && count > (fileSize / size)) return false;
  return offset <= fileSize && count * size <= fileSize - offset;
}

}  // namespace

std::string ModuleFault(const std::string& path, const char* stamp) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::strerror(errno);
  struct stat status {};
  std::string refused;
  std::vector<unsigned char> bytes;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    refused = "not a regular file";
  else if (status.st_size > LargestModule)
    refused = "too large to be a module of the game";
  else if (bytes.resize(size_t(status.st_size)); !ReadWhole(descriptor, &bytes))
    refused = "cannot be read whole";
  // The refusals above are kept in a string, not returned, so that each of them reaches this
  // close.
  close(descriptor);
  if (!refused.empty()) return refused;
  const size_t size = bytes.size();
  if (size < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
    return size < SELFMAG ? "cut short at " + std::to_string(size) + " bytes" : "not a module";
  const Header& own = __ehdr_start;
  if (bytes[EI_CLASS] != own.e_ident[EI_CLASS] || bytes[EI_DATA] != own.e_ident[EI_DATA])
    return "built for another kind of machine";
  const std::string cut = "cut short at " + std::to_string(size) + " bytes";
  if (size < sizeof(Header)) return cut;
  Header header;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.e_machine != own.e_machine) return "built for another kind of machine";
  if (header.e_type != ET_DYN || header.e_phentsize != sizeof(Segment) ||
      header.e_shentsize != sizeof(Section))
    return "not a module";
  // Every byte the loader maps, and the section table at the end of the file.
  if (!Within(size, header.e_phoff, header.e_phnum, sizeof(Segment))) return cut;
  for (int i = 0; i < header.e_phnum; ++i) {
    Segment segment;
    // Copied out, as an offset taken from the file need not be aligned for Segment.
    std::memcpy(&segment, bytes.data() + header.e_phoff + size_t(i) * sizeof segment,
                sizeof segment);
    if (segment.p_type == PT_LOAD && !Within(size, segment.p_offset, 1, segment.p_filesz))
      return cut;
  }
  // The index test also refuses a file with no sections, where 0 >= 0.
  if (!Within(size, header.e_shoff, header.e_shnum, sizeof(Section)) ||
      header.e_shstrndx >= header.e_shnum)
    return cut;
  const auto section = [&](int index) {
    Section found;
    std::memcpy(&found, bytes.data() + header.e_shoff + size_t(index) * sizeof found,
                sizeof found);
    return found;
  };
  const Section names = section(header.e_shstrndx);
  if (names.sh_type == SHT_NOBITS || !Within(size, names.sh_offset, 1, names.sh_size)) return cut;
  const size_t stampSize = std::strlen(stamp) + 1;
  for (int i = 0; i < header.e_shnum; ++i) {
    const Section candidate = section(i);
    if (candidate.sh_name >= names.sh_size) continue;
    const char* name = reinterpret_cast<const char*>(bytes.data() + names.sh_offset) +
                       candidate.sh_name;
    const size_t room = names.sh_size - candidate.sh_name;
    // A name with no terminator inside the table is skipped before strcmp could run past its end.
    if (strnlen(name, room) == room || std::strcmp(name, MORROWVANE_STAMP_SECTION) != 0) continue;
    if (candidate.sh_type == SHT_NOBITS || !Within(size, candidate.sh_offset, 1, candidate.sh_size))
      return cut;
    // The size includes the final zero.
    if (candidate.sh_size == stampSize &&
        std::memcmp(bytes.data() + candidate.sh_offset, stamp, stampSize) == 0)
      return "";
    break;
  }
  return "from another build of the game";
}

}  // namespace views
