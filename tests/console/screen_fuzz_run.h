// Runs decoded ops on the real Console and on the model side by side and
// checks every step: the invariants, the error rule (a failed or skipped op
// leaves the page exactly as it was), the model's cursor, region, colours and
// readers, and the pixels of every text row that either side changed. Since
// all rows matched before the step, that covers the whole page.
#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/events/console_flags.h"
#include "console/screen/frame.h"
#include "console/frames/shown_page.h"
#include "console/frames/page_to_frame.h"
#include "console/screen/picture_format.h"
#include "console/screen/screen_print.h"
#include "console/testing/fresh_console.h"
#include "screen_fuzz_checks.h"
#include "screen_fuzz_model.h"
#include "screen_fuzz_ops.h"

namespace screen_fuzz {

// How often a run reached the states the checks are about, so a test can
// tell a run that explored from one that only bounced off argument checks.
struct Reached {
  long done = 0;
  long failed = 0;
  long skipped = 0;
  long held = 0;            // steps that ended with the cursor held
  long narrowedRegion = 0;  // steps that ended with a region other than rows 1 to 29
  long restoredPage = 0;    // copies from page 1 back to the shown page
  long gamePictures = 0;    // the game's picture with its two values
};

class Runner {
 public:
  // From a fresh Console: no pages, no flags, then the game's screen mode.
  Runner() {
    console::ResetConsoleState();
    console::SetScreenMode();
    model_.SetScreenMode();
    ReadShownPage(before_);
    console::WithShownPageIfChanged(&seen_, [](const console::Page&) {});
  }

  // "" when the step went as it should; otherwise what went wrong.
  std::string Step(const Op& given) {
    Op op = given;
    if (op.fitsRow) op.text = FittedText(op);
    Remember(op);
    ++steps_;

    if (op.clearErrorFirst && model_.pendingError != 0) {
      console::ClearError();
      model_.pendingError = 0;
    }
    const int pendingBefore = model_.pendingError;
    const Outcome outcome = pendingBefore ? Outcome::Skipped : RunOnModel(op);
    // The start-up screen is made before the game runs, not by a game step,
    // so it is not held to the error rule: it is made only while none is pending.
    if (op.kind != OpKind::InitialScreen || !pendingBefore) RunOnConsole(op);

    const bool noticed = console::WithShownPageIfChanged(&seen_, [](const console::Page&) {});
    ReadShownPage(after_);
    Count(op, outcome);
    std::string problem = CheckStep(outcome, pendingBefore, noticed);
    std::swap(before_, after_);
    return problem;
  }

  // Every row against the model, as the last word on a run.
  std::string CheckWholePage() {
    for (int r = 1; r <= model_.pages[0]->rows; ++r)
      if (std::string p = painter_.CompareRow(*model_.pages[0], before_, r); !p.empty()) return p;
    return "";
  }

  // The last few ops, oldest first, for a failure report.
  std::string History() const {
    std::string lines;
    for (const std::string& line : history_) lines += "  " + line + "\n";
    return lines;
  }

  const Reached& Stats() const { return reached_; }

 private:
  std::string FittedText(const Op& op) const {
    const ModelPage& page = *model_.pages[0];
    const int room = page.held ? page.columns : page.columns - page.column + 1;
    return std::string(size_t(std::max(0, room + op.fitDelta)), op.filler);
  }

  // A snapshot into a buffer that is kept, as a fresh page-sized allocation
  // per step would cost more than the step. Seen-count 0 means "since ever",
  // so it always answers.
  static void ReadShownPage(console::Page& into) {
    uint64_t sinceEver = 0;
    console::WithShownPageIfChanged(&sinceEver, [&](const console::Page& page) {
      std::vector<uint8_t> pixels = std::move(into.pixels);
      into = console::Page{page.width,      page.height, {},          page.foreground,
                           page.background, page.row,    page.column, page.held,
                           page.top,        page.bottom, page.marks,  page.cells,
                           page.rowWrites};
      pixels.resize(page.pixels.size());
      std::memcpy(pixels.data(), page.pixels.data(), pixels.size());  // memmove is slow under ASan
      into.pixels = std::move(pixels);
    });
  }

  void Count(const Op& op, Outcome outcome) {
    (outcome == Outcome::Done     ? reached_.done
     : outcome == Outcome::Failed ? reached_.failed
                                  : reached_.skipped)++;
    reached_.held += after_.held;
    reached_.narrowedRegion += after_.top != 1 || after_.bottom != console::Rows - 1;
    if (outcome != Outcome::Done) return;
    reached_.restoredPage += op.kind == OpKind::CopyPage && op.a == 1 && op.b == 0;
    reached_.gamePictures +=
        op.kind == OpKind::PrintFormatted && op.text == CountdownPicture && op.values.size() == 2;
  }

  void Remember(const Op& op) {
    history_.push_back("step " + std::to_string(steps_) + ": " + Describe(op));
    if (history_.size() > 12) history_.pop_front();
  }

  Outcome RunOnModel(const Op& op) {
    switch (op.kind) {
      case OpKind::Locate:
        return model_.Locate(op.a, op.b);
      case OpKind::PrintText:
        model_.Written().Print(op.text, op.lineEnd);
        return Outcome::Done;
      case OpKind::PrintFormatted:
        return FormattedOnModel(op);
      case OpKind::CopyPage:
        return model_.CopyPage(op.a, op.b);
      case OpKind::SetColor:
        return model_.SetColor(op.foreground, op.background);
      case OpKind::ClearScreen:
        model_.ClearScreen();
        return Outcome::Done;
      case OpKind::SetScreenMode:
        model_.SetScreenMode();
        return Outcome::Done;
      case OpKind::SetPrintRegion:
        return model_.SetPrintRegion(op.a, op.b);
      case OpKind::RaiseError:
        model_.RaiseError(op.a);
        return Outcome::Done;
      case OpKind::InitialScreen:
        model_.InitialScreen();
        return Outcome::Done;
    }
    return Outcome::Done;
  }

  // A picture needs a '#' (every field has one) and at least one value. The
  // text itself comes from the formatter, whose rules have their own tests;
  // the game's picture is read back here as well.
  Outcome FormattedOnModel(const Op& op) {
    if (op.values.empty() || op.text.find('#') == std::string::npos) return model_.Fail();
    const auto text = console::FormatPicture(op.text, op.values);
    if (!text) {
      formatProblem_ = "formatter refused a picture with a field";
      return Outcome::Done;
    }
    if (op.text == CountdownPicture && op.values.size() == 2)
      formatProblem_ = CheckGameText(*text, op.values[0], op.values[1]);
    model_.Written().Print(*text, op.lineEnd);
    return Outcome::Done;
  }

  static void RunOnConsole(const Op& op) {
    switch (op.kind) {
      case OpKind::Locate:
        return console::Locate(op.a, op.b);
      case OpKind::PrintText:
        return console::PrintText(op.text, op.lineEnd);
      case OpKind::PrintFormatted: {
        const std::vector<double>& v = op.values;
        switch (v.size()) {  // an initializer_list has its length fixed where it is written
          case 0:
            return console::PrintFormatted(op.text, {}, op.lineEnd);
          case 1:
            return console::PrintFormatted(op.text, {v[0]}, op.lineEnd);
          case 2:
            return console::PrintFormatted(op.text, {v[0], v[1]}, op.lineEnd);
          case 3:
            return console::PrintFormatted(op.text, {v[0], v[1], v[2]}, op.lineEnd);
          default:
            return console::PrintFormatted(op.text, {v[0], v[1], v[2], v[3]}, op.lineEnd);
        }
      }
      case OpKind::CopyPage:
        return console::CopyPage(op.a, op.b);
      case OpKind::SetColor:
        return console::SetColor(op.foreground, op.background);
      case OpKind::ClearScreen:
        return console::ClearScreen();
      case OpKind::SetScreenMode:
        return console::SetScreenMode();
      case OpKind::SetPrintRegion:
        return console::SetPrintRegion(op.a, op.b);
      case OpKind::RaiseError:
        return console::RaiseError(op.a);
      case OpKind::InitialScreen:
        return console::CreateInitialScreen();
    }
  }

  std::string CheckStep(Outcome outcome, int pendingBefore, bool noticed) {
    const console::Page& after = after_;
    if (std::string p = std::exchange(formatProblem_, ""); !p.empty()) return p;
    if (std::string p = CheckInvariants(after); !p.empty()) return p;
    if (console::PendingError() != model_.pendingError)
      return "pending error " + std::to_string(console::PendingError()) + ", expected " +
             std::to_string(model_.pendingError);
    if (outcome != Outcome::Done) {
      const char* why = outcome == Outcome::Failed ? "failed op" : "op with an error pending";
      if (std::string p = CompareWholePage(before_, after); !p.empty()) return why + (": " + p);
      if (pendingBefore && console::PendingError() != pendingBefore)
        return "pending error replaced";
    }
    ModelPage& page = *model_.pages[0];
    if (std::string p = CompareTextState(page, after); !p.empty()) return p;
    if (std::string p = CompareReaders(page, console::CursorRow(), console::CursorColumn());
        !p.empty())
      return p;

    const std::vector<bool> changed = ChangedRows(before_, after);
    if (!console::HasCellRecord(after)) return "the page has no cell record";
    const bool sameSize = before_.width == after.width && before_.height == after.height;
    bool anyChanged = false;
    for (int r = 1; r <= page.rows; ++r) {
      const size_t i = size_t(r - 1);
      anyChanged |= changed[i];
      if (changed[i])
        if (std::string p = CheckPixelRange(after, r); !p.empty()) return p;
      if (changed[i] && sameSize && console::HasCellRecord(before_) &&
          before_.rowWrites[i] == after.rowWrites[i])
        return "row " + std::to_string(r) + " changed under the same stamp";
      if (changed[i] || page.touched[i]) {
        if (std::string p = painter_.CompareRow(page, after, r); !p.empty()) return p;
        if (std::string p = painter_.CompareRecordRow(after, r); !p.empty()) return p;
      }
    }
    if (std::string p = CheckFollowedFrame(after); !p.empty()) return p;
    page.touched.assign(page.touched.size(), false);
    // The display draws only pages it was told changed.
    if (anyChanged && !noticed) return "pixels changed without a change notice";
    return "";
  }

  // A frame remade from each step's page, as the frame pool's slots are: it
  // must end up with the page's pixels and cells, copying by stamps alone,
  // and must know whether it already showed them.
  std::string CheckFollowedFrame(const console::Page& page) {
    const bool same = followed_.width == page.width && followed_.height == page.height &&
                      followed_.pixels == page.pixels;
    if (console::FrameShowsPage(followed_, page) != same)
      return same ? "frame with the page's pixels not seen to show them"
                  : "frame seen to show a page it does not";
    console::PageToFrame(page, &followed_);
    if (followed_.pixels != page.pixels) return "frame made by stamps differs from the page";
    if (followed_.cells != page.cells || followed_.rowWrites != page.rowWrites)
      return "frame's record differs from the page's";
    return "";
  }

  ScreenModel model_;
  ReferencePainter painter_;
  console::Frame followed_;
  console::Page before_, after_;
  uint64_t seen_ = 0;
  std::string formatProblem_;
  std::deque<std::string> history_;
  Reached reached_;
  long steps_ = 0;
};

}  // namespace screen_fuzz
