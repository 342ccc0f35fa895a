#include "content/menu/RecordsPage.hpp"

#include "content/race/UiKit.hpp"
#include "game/records/RecordsBoard.hpp"

namespace rf {

namespace {

using ui::Place;

Place at(float x, float y, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, size}; }

// Column centres, shared by the headings and the lines so that they stay aligned.
constexpr float kColumnX[] = {-160.0f, 105.0f, 370.0f};
constexpr float kFirstLineY = 100.0f, kLineStep = 60.0f;
constexpr Vec4 kMuted{0.7f, 0.72f, 0.78f, 1.0f};

void addLine(World& w, GameObject& card, RecordsBoard& board, int index) {
  const float y = kFirstLineY - kLineStep * index;
  GameObject& root = ui::stretched(w, card, "Line" + std::to_string(index));
  RecordsBoard::Line line;
  line.root = root;
  line.label = ui::text(w, root, "Label", at(-415, y - 8, {200, 44}), "", 28.0f, Text::Align::Left);
  line.label->bold = true;
  for (int c = 0; c < 3; ++c) {
    const float x = kColumnX[c];
    // Within a column the value and date sit 45 left of centre and the button 88 right. In the
    // first column the value ends at -120 and the button runs from -115 to -29, clear of the next
    // value at -25.
    line.value[c] = ui::text(w, root, "Value" + std::to_string(c), at(x - 45, y, {170, 34}), "-", 26.0f,
                             Text::Align::Left, ui::kGold);
    line.date[c] = ui::text(w, root, "Date" + std::to_string(c), at(x - 45, y - 24, {170, 22}), "", 17.0f,
                            Text::Align::Left, kMuted);
    Ref<RecordsBoard> target(board);
    Button& watch = ui::button(
        w, root, "WatchButton" + std::to_string(c), at(x + 88, y - 10, {86, 38}), ui::kBlue, "WATCH",
        [target, index, c] {
          if (target) target->watch(index, c);
        },
        17.0f);
    line.watch[c] = watch.gameObject();
  }
  // Pushed only once it is filled, as the list stores a copy. Lines are added in index order, so a
  // line's position in the list equals the index its buttons send.
  board.lines.push_back(line);
}

void addTabs(World& w, GameObject& card, RecordsBoard& board) {
  // Tab numbers follow this order, with FREE at 0. They differ from the mode numbers that the
  // placeholder menu stores, where FREE is 2.
  static const char* const kTabs[] = {"FREE", "TIME", "FUEL"};
  for (int t = 0; t < 3; ++t) {
    Ref<RecordsBoard> target(board);
    Button& b = ui::button(
        w, card, std::string(kTabs[t]) + "Tab", at(-200.0f + 200.0f * t, 200, {180, 54}), ui::kBlue, kTabs[t],
        [target, t] {
          if (target) target->showTab(t);
        },
        26.0f);
    board.tabs[t] = *b.gameObject().get<Image>();
  }
  ui::text(w, card, "RoadHeading", at(-415, 150, {200, 30}), "", 19.0f, Text::Align::Left, kMuted);
  for (int c = 0; c < 3; ++c)
    board.headings[c] = ui::text(w, card, "Heading" + std::to_string(c), at(kColumnX[c], 150, {260, 30}), "",
                                 19.0f, Text::Align::Center, kMuted);
}

void addFooter(World& w, GameObject& card, RecordsBoard& board, std::function<void()> onBack) {
  Ref<RecordsBoard> target(board);
  board.previousButton = ui::button(
                             w, card, "PreviousButton", at(-395, -270, {140, 56}), ui::kBlue, "PREV",
                             [target] {
                               if (target) target->turnPage(-1);
                             },
                             24.0f)
                             .gameObject();
  board.pageText = ui::text(w, card, "PageText", at(-265, -270, {110, 50}), "1 / 1", 24.0f);
  board.nextButton = ui::button(
                         w, card, "NextButton", at(-135, -270, {140, 56}), ui::kBlue, "NEXT",
                         [target] {
                           if (target) target->turnPage(1);
                         },
                         24.0f)
                         .gameObject();
  // The board sits on the page root, so its object is the whole page to hide.
  const ObjRef page(board.gameObject());
  ui::button(
      w, card, "BackButton", at(395, -270, {180, 60}), ui::kRed, "BACK",
      [page, onBack] {
        // The page is hidden before onBack runs, so the callback finds it already closed. An empty
        // onBack is allowed and just closes the page.
        if (page) page->setActive(false);
        if (onBack) onBack();
      },
      28.0f);
  board.emptyText = ui::text(w, card, "EmptyText", at(0, 40, {900, 50}), "", 28.0f);
}

}  // namespace

GameObject& buildRecordsPage(World& w, GameObject& parent, std::function<void()> onBack) {
  GameObject* page = nullptr;
  GameObject& card = ui::page(w, parent, "RecordsPage", &page, {1060, 640}, "RECORDS", ui::kGold);
  page->get<Image>()->color.a = 0.9f;  // the menu behind stays out of the way
  RecordsBoard& board = page->add<RecordsBoard>();
  addTabs(w, card, board);
  // The number of lines is fixed by kLinesPerPage; they are made once here, blank.
  for (int i = 0; i < RecordsBoard::kLinesPerPage; ++i) addLine(w, card, board, i);
  addFooter(w, card, board, std::move(onBack));
  page->setActive(false);
  return *page;
}

}  // namespace rf
