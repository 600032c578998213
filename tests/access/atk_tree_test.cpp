// The accessible objects as an ATK client sees them, without a bus: the
// terminal's states, its text while nobody listens, what is told through it
// and the key listeners the bridge adds.
#include "console/access/atk_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using console::ScreenCells;

// Drives the accessible tree from a fake screen and checks what an ATK client gets back. Show
// fills the shared screen, the tree reads it through Shown, and the tests query the terminal
// object or record what its signals and key listeners deliver. The recorders are plain C
// callbacks, so what they collect lives in globals or comes in as user data, and the globals are
// cleared before use.
ScreenCells shown;  // the newest frame's screen, as the view would read it
const ScreenCells& Shown() { return shown; }

// Replaces the whole screen, so earlier text is gone. Rows and columns count from 1, and
// caretColumn 0 puts the caret just after the text: column 16 for 15 characters.
void Show(int row, const std::string& text, int caretColumn = 0) {
  shown.rows = console::Rows;
  shown.columns = console::Columns;
  shown.cells.assign(size_t(console::Rows) * console::Columns, console::ScreenCell{});
  for (size_t i = 0; i < text.size(); ++i)
    shown.cells[size_t(row - 1) * console::Columns + i].ch = static_cast<unsigned char>(text[i]);
  shown.marks.caretRow = row;
  shown.marks.caretColumn = caretColumn ? caretColumn : int(text.size()) + 1;
}

// Records the text insertions the terminal raises, as the bridge's hook would.
std::vector<std::string> inserted;
gboolean HeardInsert(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count >= 4) inserted.push_back(g_value_get_string(&values[3]));
  return TRUE;
}

class AtkTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    Show(3, "The first screen.");
    console::access::CreateAccessibleTree("Untitled", nullptr, Shown);
    // The root's first child is the frame and the frame's first child the terminal. Both calls
    // return a new reference: the frame's is dropped here, the terminal's is kept until TearDown.
    AtkObject* frame = atk_object_ref_accessible_child(atk_get_root(), 0);
    terminal = atk_object_ref_accessible_child(frame, 0);
    g_object_unref(frame);
    inserted.clear();
  }
  void TearDown() override {
    if (listener) atk_remove_global_event_listener(listener);
    console::access::ShowFocus(false);
    g_object_unref(terminal);
    console::access::DestroyAccessibleTree();
  }
  std::string Row(int row) {
    // Each row takes one character more than its columns, for the separator after it, so row 3
    // starts at 2 * (Columns + 1).
    const int start = (row - 1) * (console::Columns + 1);
    gchar* text = atk_text_get_text(ATK_TEXT(terminal), start, start + console::Columns);
    std::string got = text;
    g_free(text);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, which yields an empty string.
    return got.substr(0, got.find_last_not_of(' ') + 1);
  }
  void Listen() {
    listener = atk_add_global_event_listener(HeardInsert, "Gtk:AtkText:text-insert");
  }

  AtkObject* terminal = nullptr;
  guint listener = 0;
};

TEST_F(AtkTreeTest, TheTerminalIsAFocusableMultiLineText) {
  AtkStateSet* states = atk_object_ref_state_set(terminal);
  EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_MULTI_LINE));
  EXPECT_FALSE(atk_state_set_contains_state(states, ATK_STATE_SINGLE_LINE));
  EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE));
  g_object_unref(states);
}

TEST_F(AtkTreeTest, AFrameMadeWhileNobodyListensIsReadWhenAsked) {
  EXPECT_EQ(Row(3), "The first screen.");
  Show(5, "A later screen.");
  console::access::ShowNewerFrame();  // nobody listens: nothing told
  EXPECT_TRUE(inserted.empty());
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Row(5), "A later screen.");
  // Four full rows lie before row 5, and the caret stands after its 15 characters.
  EXPECT_EQ(atk_text_get_caret_offset(ATK_TEXT(terminal)), 4 * (console::Columns + 1) + 15);
}

// The description as the bridge sends it with its change (the notify's value).
std::vector<std::string> sent;
// Reads the value while the notify is running, because the description has gone back to the whole
// screen by the time Tell returns. The string is a copy to free, and a null one is recorded as
// empty.
void Sent(GObject* object, GParamSpec*, gpointer) {
  gchar* value = nullptr;
  g_object_get(object, "accessible-description", &value, nullptr);
  sent.push_back(value ? value : "");
  g_free(value);
}

TEST_F(AtkTreeTest, NewsIsADescriptionChangeAndAtRestTheDescriptionIsTheScreenToldWhole) {
  sent.clear();
  g_signal_connect(terminal, "notify::accessible-description", G_CALLBACK(Sent), nullptr);
  const auto rest = [&] { return std::string(atk_object_get_description(terminal)); };
  console::access::Tell("A place. Exit: south.", "A place. Exit: south.");
  console::access::Tell("N", "A place. Exit: south. N");
  console::access::Tell("N", "A place. Exit: south. NN");  // the same again is news again
  console::access::Tell("", "A place. Exit: south. NNO");  // no news: nothing sent
  // Four calls but three notifies: empty news sends nothing, and neither does the return to the
  // resting text.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], "A place. Exit: south.");
  EXPECT_EQ(sent[1], "N");
  EXPECT_EQ(sent[2].substr(0, 1), "N");
  // The repeated N must differ from the one before, or a client could not tell it as a change.
  EXPECT_NE(sent[2], sent[1]);
  EXPECT_EQ(rest(), "A place. Exit: south. NNO") << "what a screen reader coming later reads";
  EXPECT_EQ(Row(3), "The first screen.") << "the text stays the screen";
  g_signal_handlers_disconnect_by_func(terminal, reinterpret_cast<gpointer>(Sent), nullptr);
}

// Records the key before judging it, so refused keys are seen too; a nonzero result takes the key.
gint Takes(AtkKeyEventStruct* event, gpointer seen) {
  static_cast<std::vector<std::string>*>(seen)->push_back(event->string);
  return event->keyval == 0xff63;  // Insert, a screen reader's own key
}

TEST_F(AtkTreeTest, KeyListenersJudgeEachKeyAndSayWhenTheyCome) {
  // Static, because the lambda has to become a plain function pointer and so cannot capture.
  static bool listened = false;
  console::access::SetListeningNotes({nullptr, [](bool on) { listened = on; }});
  std::vector<std::string> seen;
  const guint id = atk_add_key_event_listener(Takes, &seen);
  EXPECT_TRUE(listened);
  console::HeardKey insert{true, 0xff63, 0, 118, 1, "Insert"};
  console::HeardKey letter{true, 'a', 0, 38, 2, "a"};
  EXPECT_TRUE(console::access::TellKeyListeners(insert));
  EXPECT_FALSE(console::access::TellKeyListeners(letter));
  EXPECT_EQ(seen, (std::vector<std::string>{"Insert", "a"}));
  // The listener holds the address of seen, so it must go before the test returns. With no
  // listener left, even Insert is not taken.
  atk_remove_key_event_listener(id);
  EXPECT_FALSE(listened);
  EXPECT_FALSE(console::access::TellKeyListeners(insert));
  console::access::SetListeningNotes({});
}

}  // namespace
