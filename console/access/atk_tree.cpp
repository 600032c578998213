/*
 * Presents the game's screen to assistive clients as a chain of three ATK objects: an application,
 * its frame, and a terminal whose text is the screen. Their shared state lives in the single tree,
 * with no lock, so calls have to stay on one thread. CreateAccessibleTree fills ATK's utility
 * hooks and builds the objects; the caller does this before it starts the bridge. Screen text is
 * pulled: ShowNewerFrame only marks it stale, and a client's query fetches the cells through
 * Refresh. News and focus are pushed, by Tell and AnnounceFocus, as changes that ATK signals to
 * its listeners.
 */
#include "console/access/atk_tree.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/view_seam.h"

namespace console::access {
namespace {

struct Tree {
  // The bridge adds its ATK event listeners while some client listens for
  // events, and removes them when none does: counted here, so that with no
  // screen reader no frame is read, and the text is brought up to date only
  // when a client asks for it.
  int listeners = 0;
  // Set by ShowNewerFrame and cleared by Refresh, so ten frames between two queries cost one
  // reading of the screen.
  bool stale = false;
  ScreenCellsSource screenOf = nullptr;
  // ATK's own two functions, saved before the hooks replace them; AddListener and RemoveListener
  // count and then pass the work on to these.
  guint (*addListener)(GSignalEmissionHook, const gchar*) = nullptr;
  void (*removeListener)(guint) = nullptr;
  // One reference to each object is held here, from CreateAccessibleTree until
  // DestroyAccessibleTree.
  AtkObject* application = nullptr;
  AtkObject* frame = nullptr;
  AtkObject* terminal = nullptr;
  ScreenTextModel model;
  bool focused = false;
  WindowBoxSource boxOf = nullptr;
  ListeningNotes notes;
  // What the terminal's description reads: the news while it is told, and
  // at rest the screen as a newcomer should hear it.
  std::string news, rest;
  // True only while Tell sets the description, so a client reading inside that notification gets
  // the news and a later one gets rest.
  bool telling = false;
  struct KeyListener {
    guint id;
    AtkKeySnoopFunc listener;
    gpointer data;
  };
  std::vector<KeyListener> keyListeners;
  // Counts up from 1, so a key listener's id is not handed out again after its removal.
  guint nextKeyListener = 1;
} tree;

// Offsets in this interface count characters, not bytes, so text is cut as code points first and
// turned into UTF-8 last.
std::string Utf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(c, &out);
  return out;
}

// Brings the text up to date, for a client that asks.
void Refresh() {
  if (!tree.stale || !tree.screenOf) return;
  tree.stale = false;
  tree.model.Take(tree.screenOf());
}

// Refreshes before it measures, so a caller that checks an offset against this length then indexes
// the same, current text.
int TextLength() {
  Refresh();
  return int(tree.model.Text().size());
}

// A negative end means the end of the text, as ATK has it, and other values are clamped: start 5
// with end 3 gives an empty string. The result is allocated by g_strdup, and the client that
// receives it frees it.
gchar* TextBetween(int start, int end) {
  const int length = TextLength();
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, length);
  if (end < start) end = start;
  return g_strdup(Utf8(tree.model.Text().substr(start, end - start)).c_str());
}

// The source may do more than measure: the view's also takes waiting window news, so ShowFocus and
// Tell can run inside this call.
WindowBox Box() { return tree.boxOf ? tree.boxOf() : WindowBox{}; }

// Screen coordinates start at the window's corner; for the other kinds the window's own corner is
// the zero point.
void Origin(AtkCoordType coords, int* x, int* y) {
  const WindowBox box = Box();
  *x = coords == ATK_XY_SCREEN ? box.x : 0;
  *y = coords == ATK_XY_SCREEN ? box.y : 0;
}

// Returns a new set that the caller owns. The one focused flag shows up as FOCUSED on the terminal
// and as ACTIVE on the frame, so the two cannot disagree.
AtkStateSet* StatesOf(bool terminal) {
  AtkStateSet* set = atk_state_set_new();
  for (AtkStateType state :
       {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_SHOWING, ATK_STATE_VISIBLE})
    atk_state_set_add_state(set, state);
  if (terminal) {
    atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    atk_state_set_add_state(set, ATK_STATE_MULTI_LINE);
    if (tree.focused) atk_state_set_add_state(set, ATK_STATE_FOCUSED);
  } else if (tree.focused) {
    atk_state_set_add_state(set, ATK_STATE_ACTIVE);
  }
  return set;
}

// ---- Text ranges by boundary -----------------------------------------------

bool IsWordChar(char32_t c) { return c != U' ' && c != U'\n'; }

// [start, end) of the unit of boundary that holds offset.
void UnitAt(int offset, AtkTextBoundary boundary, int* start, int* end) {
  const std::u32string& text = tree.model.Text();
  const int length = TextLength();
  offset = std::clamp(offset, 0, length);
  switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
      *start = offset;
      *end = std::min(offset + 1, length);
      return;
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END: {
      // In "go north", offset 1 walks back to 0 and forward to 2. WORD_END stops there with [0,
      // 2), while WORD_START also takes the blanks that follow and gives [0, 3).
      int s = offset;
      while (s > 0 && IsWordChar(text[s - 1])) --s;
      int e = offset;
      while (e < length && IsWordChar(text[e])) ++e;
      if (boundary == ATK_TEXT_BOUNDARY_WORD_START)
        while (e < length && !IsWordChar(text[e])) ++e;
      *start = s;
      *end = e;
      return;
    }
    case ATK_TEXT_BOUNDARY_LINE_END: {  // the line end before the line, then the line
      // The offset may equal the length, one past the last character; the minimum keeps the row on
      // the screen.
      const int row = std::min(offset / RowLength, Rows - 1);
      *start = row == 0 ? 0 : row * RowLength - 1;
      *end = row * RowLength + Columns;
      return;
    }
    default: {  // line start, and sentences and paragraphs taken as lines
      const int row = std::min(offset / RowLength, Rows - 1);
      *start = row * RowLength;
      *end = std::min((row + 1) * RowLength, length);
      return;
    }
  }
}

gchar* TextAtOffset(AtkText*, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  UnitAt(offset, boundary, start, end);
  return TextBetween(*start, *end);
}

// Finds the unit at offset, then the unit holding the character just before it. In "go north" with
// WORD_START, offset 4 lies in [3, 8), so offset 2 is looked up next and "go " is returned.
// Nothing comes before a unit that starts at 0, hence the empty text.
gchar* TextBeforeOffset(AtkText*, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  int s = 0, e = 0;
  UnitAt(offset, boundary, &s, &e);
  if (s == 0) {
    *start = *end = 0;
    return g_strdup("");
  }
  UnitAt(s - 1, boundary, start, end);
  return TextBetween(*start, *end);
}

gchar* TextAfterOffset(AtkText*, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  int s = 0, e = 0;
  UnitAt(offset, boundary, &s, &e);
  // The unit reaches the end of the text, so the answer is an empty range placed there.
  if (e >= TextLength()) {
    *start = *end = TextLength();
    return g_strdup("");
  }
  UnitAt(e, boundary, start, end);
  return TextBetween(*start, *end);
}

gchar* GetText(AtkText*, gint start, gint end) { return TextBetween(start, end); }
gint CharacterCount(AtkText*) { return TextLength(); }
gint CaretOffset(AtkText*) {
  Refresh();
  return tree.model.Caret();
}
gboolean SetCaretOffset(AtkText*, gint) { return FALSE; }  // the game owns its cursor

gunichar CharacterAt(AtkText*, gint offset) {
  // The length check also brings the text up to date, so it must come before the indexing below.
  // Outside the text the answer is 0.
  if (offset < 0 || offset >= TextLength()) return 0;
  return gunichar(tree.model.Text()[offset]);
}

void CharacterExtents(AtkText*, gint offset, gint* x, gint* y, gint* width, gint* height,
                      AtkCoordType coords) {
  // Offsets run row by row, RowLength to a row, so the remainder gives the column and the quotient
  // the row; offset 2 * RowLength + 3 is column 3 of row 2.
  offset = std::clamp(offset, 0, TextLength());
  int originX = 0, originY = 0;
  Origin(coords, &originX, &originY);
  *x = originX + (offset % RowLength) * CellWidth;
  *y = originY + (offset / RowLength) * CellHeight;
  *width = CellWidth;
  *height = CellHeight;
}

gint OffsetAtPoint(AtkText*, gint x, gint y, AtkCoordType coords) {
  int originX = 0, originY = 0;
  Origin(coords, &originX, &originY);
  const int column = (x - originX) / CellWidth, row = (y - originY) / CellHeight;
  // The comparison with the origin is needed beside the column and row limits: integer division
  // rounds toward zero, so a point one pixel left of the window would otherwise count as column 0.
  if (x < originX || y < originY || column >= Columns || row >= Rows) return -1;
  return row * RowLength + column;
}

gint SelectionCount(AtkText*) { return 0; }
gchar* Selection(AtkText*, gint, gint* start, gint* end) {
  *start = *end = 0;
  return nullptr;
}

// A null set is ATK's empty attribute list. The range covers the whole line, so a client stepping
// through runs moves on by lines.
AtkAttributeSet* RunAttributes(AtkText*, gint offset, gint* start, gint* end) {
  UnitAt(offset, ATK_TEXT_BOUNDARY_LINE_START, start, end);
  return nullptr;
}

void InitText(AtkTextIface* iface) {
  iface->get_text = GetText;
  iface->get_text_at_offset = TextAtOffset;
  iface->get_text_before_offset = TextBeforeOffset;
  iface->get_text_after_offset = TextAfterOffset;
  iface->get_character_at_offset = CharacterAt;
  iface->get_character_count = CharacterCount;
  iface->get_caret_offset = CaretOffset;
  iface->set_caret_offset = SetCaretOffset;
  iface->get_character_extents = CharacterExtents;
  iface->get_offset_at_point = OffsetAtPoint;
  iface->get_n_selections = SelectionCount;
  iface->get_selection = Selection;
  iface->get_run_attributes = RunAttributes;
}

// ---- Component: the window's box, for the frame and the terminal ------------

void Extents(AtkComponent*, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  const WindowBox box = Box();
  Origin(coords, x, y);
  *width = box.width;
  *height = box.height;
}

gboolean GrabFocus(AtkComponent*) { return FALSE; }  // the window manager's to give

void InitComponent(AtkComponentIface* iface) {
  iface->get_extents = Extents;
  iface->grab_focus = GrabFocus;
}

// There are no methods to fill in, but the frame must implement the interface to have the
// "activate" and "deactivate" signals that AnnounceFocus emits.
void InitWindow(AtkWindowIface*) {}

}  // namespace
}  // namespace console::access

// ---- The three types ---------------------------------------------------------

extern "C" {

// GObject needs the parent structure as the first member. The types add no fields because their
// callbacks read the shared tree instead.
struct MvApplication {
  AtkObject parent;
};
struct MvApplicationClass {
  AtkObjectClass parent;
};
struct MvFrame {
  AtkObject parent;
};
struct MvFrameClass {
  AtkObjectClass parent;
};
struct MvTerminal {
  AtkObject parent;
};
struct MvTerminalClass {
  AtkObjectClass parent;
};

// These macros generate the get_type functions and expect a class_init and an init function under
// each type's prefix, which is why the empty init functions below have to exist.
G_DEFINE_TYPE(MvApplication, mv_application, ATK_TYPE_OBJECT)
G_DEFINE_TYPE_WITH_CODE(MvFrame, mv_frame, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, console::access::InitComponent)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, console::access::InitWindow))
G_DEFINE_TYPE_WITH_CODE(MvTerminal, mv_terminal, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, console::access::InitText)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT,
                                                  console::access::InitComponent))

static gint OneChild(AtkObject*) { return 1; }
static gint NoChildren(AtkObject*) { return 0; }
static gint FirstIndex(AtkObject*) { return 0; }

// ref_child hands the caller a reference of its own, so the tree's reference stays untouched when
// the client drops its one.
static AtkObject* RefFrame(AtkObject*, gint index) {
  return index == 0 ? ATK_OBJECT(g_object_ref(console::access::tree.frame)) : nullptr;
}
static AtkObject* RefTerminal(AtkObject*, gint index) {
  return index == 0 ? ATK_OBJECT(g_object_ref(console::access::tree.terminal)) : nullptr;
}
static AtkStateSet* FrameStates(AtkObject*) { return console::access::StatesOf(false); }
static AtkStateSet* TerminalStates(AtkObject*) { return console::access::StatesOf(true); }
// The application is the root and has no parent to be counted in.
static gint NoIndex(AtkObject*) { return -1; }
// The pointer leads into the tree's own string, so it holds only until Tell next changes that
// string.
static const gchar* TerminalDescription(AtkObject*) {
  const auto& tree = console::access::tree;
  return (tree.telling ? tree.news : tree.rest).c_str();
}

static void mv_application_class_init(MvApplicationClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->get_n_children = OneChild;
  object->ref_child = RefFrame;
  object->get_index_in_parent = NoIndex;
}
static void mv_application_init(MvApplication*) {}

static void mv_frame_class_init(MvFrameClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->get_n_children = OneChild;
  object->ref_child = RefTerminal;
  object->ref_state_set = FrameStates;
  object->get_index_in_parent = FirstIndex;
}
static void mv_frame_init(MvFrame*) {}

static void mv_terminal_class_init(MvTerminalClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->get_n_children = NoChildren;
  object->ref_state_set = TerminalStates;
  object->get_index_in_parent = FirstIndex;
  object->get_description = TerminalDescription;
}
static void mv_terminal_init(MvTerminal*) {}

}  // extern "C"

namespace console::access {
namespace {

AtkObject* RootObject() { return tree.application; }

// Only a nonzero id counts as a listener. The note goes out on the step from 0 to 1, so a second
// listener is silent, and a new first one after all have left is announced again.
guint AddListener(GSignalEmissionHook hook, const gchar* type) {
  const guint id = tree.addListener ? tree.addListener(hook, type) : 0;
  if (id != 0 && ++tree.listeners == 1 && tree.notes.listeningBegan) tree.notes.listeningBegan();
  return id;
}

guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data) {
  const guint id = tree.nextKeyListener++;
  tree.keyListeners.push_back({id, listener, data});
  // Only the first key listener is reported; the window's thread then begins to offer its keys.
  if (tree.keyListeners.size() == 1 && tree.notes.keysListened) tree.notes.keysListened(true);
  return id;
}

void RemoveKeyListener(guint id) {
  auto& all = tree.keyListeners;
  const size_t before = all.size();
  all.erase(std::remove_if(all.begin(), all.end(), [id](const auto& l) { return l.id == id; }),
            all.end());
  // Reported only when this call emptied the list: removing from an already empty list, or
  // removing one of two listeners, says nothing.
  if (before > 0 && all.empty() && tree.notes.keysListened) tree.notes.keysListened(false);
}

void RemoveListener(guint id) {
  if (tree.removeListener) tree.removeListener(id);
  // An id of 0 was never counted when it was added, so it is not counted off either.
  if (id != 0 && tree.listeners > 0) --tree.listeners;
}
const gchar* ToolkitName() { return "Morrowvane Console"; }
const gchar* ToolkitVersion() { return "1.0"; }

}  // namespace

void CreateAccessibleTree(const char* title, WindowBoxSource boxOf, ScreenCellsSource screenOf) {
  tree.boxOf = boxOf;
  tree.screenOf = screenOf;
  tree.stale = true;  // the screen shown before the tree existed is read when asked for
  AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  // On a second creation the slot already holds AddListener; saving that as ATK's own would make
  // AddListener call itself without end.
  if (util->add_global_event_listener != AddListener) {  // ATK's own, kept once
    tree.addListener = util->add_global_event_listener;
    tree.removeListener = util->remove_global_event_listener;
  }
  util->add_global_event_listener = AddListener;
  util->remove_global_event_listener = RemoveListener;
  util->add_key_event_listener = AddKeyListener;
  util->remove_key_event_listener = RemoveKeyListener;
  util->get_root = RootObject;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  g_type_class_unref(util);

  tree.application = ATK_OBJECT(g_object_new(mv_application_get_type(), nullptr));
  atk_object_set_role(tree.application, ATK_ROLE_APPLICATION);
  atk_object_set_name(tree.application, "morrowvane");

  tree.frame = ATK_OBJECT(g_object_new(mv_frame_get_type(), nullptr));
  atk_object_set_role(tree.frame, ATK_ROLE_FRAME);
  atk_object_set_name(tree.frame, title);
  atk_object_set_parent(tree.frame, tree.application);

  tree.terminal = ATK_OBJECT(g_object_new(mv_terminal_get_type(), nullptr));
  atk_object_set_role(tree.terminal, ATK_ROLE_TERMINAL);
  atk_object_set_parent(tree.terminal, tree.frame);
  // ATK notifies no first description: an empty one makes every later one news.
  atk_object_set_description(tree.terminal, "");
}

void DestroyAccessibleTree() {
  // Clearing each pointer makes a second call harmless and lets Tell return early once the
  // terminal is gone.
  for (AtkObject** object : {&tree.terminal, &tree.frame, &tree.application})
    if (*object) g_object_unref(*object), *object = nullptr;
}

void SetListeningNotes(const ListeningNotes& notes) { tree.notes = notes; }

bool Listened() { return tree.listeners > 0; }

void ShowNewerFrame() { tree.stale = true; }

// Stores rest even when there is no news, so a client that reads later still gets the current
// screen. Told "A" three times, the description goes "A", "A " and "A" again, a change each time.
void Tell(const std::string& news, const std::string& rest) {
  if (!tree.terminal) return;
  tree.rest = rest;
  if (news.empty()) return;
  // A text told twice in a row is news the second time too: the two differ
  // by a trailing space, which no one hears.
  tree.news = tree.news == news ? news + " " : news;
  tree.telling = true;  // the change's own value, read as it is sent
  atk_object_set_description(tree.terminal, tree.news.c_str());
  tree.telling = false;
}

void ShowFocus(bool focused) {
  if (focused == tree.focused) return;
  // Set before the announcement, which reads it, and so that a client asking for states during the
  // events sees the new ones.
  tree.focused = focused;
  AnnounceFocus();
}

// Sends the present focus whether or not it changed, so it can be repeated for a client that began
// listening late. Gaining focus goes from the frame inward to the terminal, and losing it goes
// back outward.
void AnnounceFocus() {
  Refresh();
  if (tree.focused) {
    atk_object_notify_state_change(tree.frame, ATK_STATE_ACTIVE, TRUE);
    g_signal_emit_by_name(tree.frame, "activate");
    atk_object_notify_state_change(tree.terminal, ATK_STATE_FOCUSED, TRUE);
  } else {
    atk_object_notify_state_change(tree.terminal, ATK_STATE_FOCUSED, FALSE);
    atk_object_notify_state_change(tree.frame, ATK_STATE_ACTIVE, FALSE);
    g_signal_emit_by_name(tree.frame, "deactivate");
  }
}

// Returns whether any listener claimed the key. The event lives on the stack and borrows the key's
// text, so both last only for the duration of the call.
bool TellKeyListeners(const HeardKey& key) {
  AtkKeyEventStruct event{};
  event.type = key.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  event.state = key.modifiers;
  event.keyval = key.keysym;
  event.string = const_cast<gchar*>(key.text);
  // A length in bytes; the text has to be a terminated string, and an empty one gives 0.
  event.length = int(std::strlen(key.text));
  event.keycode = key.keycode;
  event.timestamp = key.time;
  bool taken = false;
  // A copy: a listener may add or remove listeners while it runs.
  const std::vector<Tree::KeyListener> listeners = tree.keyListeners;
  // The |= does not short-circuit, so the remaining listeners still hear a key that an earlier one
  // has taken.
  for (const auto& l : listeners) taken |= l.listener(&event, l.data) != 0;
  return taken;
}

}  // namespace console::access
