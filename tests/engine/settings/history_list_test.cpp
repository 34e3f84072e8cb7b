// The history list and registry shift arithmetic of the input boxes.
#include "engine/settings/history_list.h"
#include "numbered_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// Gives t0, t1 and so on, newest first as the list keeps them, so Numbered(9) ends in t8.
Items Numbered(int count) {
  Items items;
  for (int i = 0; i < count; ++i) items.push_back(NumberedName("t", i));
  return items;
}

// One call of AddToHistoryList: the list before, the text offered, the result expected and the
// list afterwards. A refused text (added is false) must leave the list as it was.
struct AddCase {
  const char* name;
  Items before;
  std::string text;
  bool added;
  Items after;
};

class AddToHistoryListTest : public testing::TestWithParam<AddCase> {};

TEST_P(AddToHistoryListTest, ChangesListAsExpected) {
  const AddCase& c = GetParam();
  // The parameter is const and the function changes its argument in place, so each test works on a
  // copy.
  Items items = c.before;
  EXPECT_EQ(AddToHistoryList(items, c.text), c.added);
  EXPECT_EQ(items, c.after);
}

// The lambda turns each case's name into part of the test's name. Google Test accepts only
// letters, digits and underscores there, and a name may occur only once in the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddToHistoryListTest,
    testing::Values(AddCase{"EmptyListGetsFirstItem", {}, "foo", true, {"foo"}},
                    AddCase{"EmptyTextIsNeverAdded", {"a"}, "", false, {"a"}},
                    AddCase{"PresentTextStaysInItsPlace", Numbered(10), "t5", false, Numbered(10)},
                    AddCase{"OtherCaseIsANewEntry", {"foo"}, "Foo", true, {"Foo", "foo"}},
                    AddCase{"BlanksCount", {"foo"}, "foo ", true, {"foo ", "foo"}},
                    AddCase{"NineItemsGrowToTen",
                            Numbered(9),
                            "new",
                            true,
                            {"new", "t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}},
                    AddCase{"FullListDropsOldest",
                            Numbered(10),
                            "new",
                            true,
                            {"new", "t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}}),
    [](const testing::TestParamInfo<AddCase>& info) { return info.param.name; });

struct RemoveCase {
  const char* name;
  Items before;
  std::string text;
  // Index the removed item had before the removal, or -1 if nothing matched. For a, b, a the text
  // a gives 0, and the second a stays.
  int position;
  Items after;
};

class RemoveFromHistoryListTest : public testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveFromHistoryListTest, ChangesListAsExpected) {
  const RemoveCase& c = GetParam();
  Items items = c.before;
  EXPECT_EQ(RemoveFromHistoryList(items, c.text), c.position);
  EXPECT_EQ(items, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveFromHistoryListTest,
    testing::Values(RemoveCase{"EmptyList", {}, "foo", -1, {}},
                    RemoveCase{"Absent", {"a", "b"}, "c", -1, {"a", "b"}},
                    RemoveCase{"CaseMatters", {"c:/x"}, "C:/x", -1, {"c:/x"}},
                    RemoveCase{"EmptyTextOnlyMatchesEmptyItem", {"a"}, "", -1, {"a"}},
                    RemoveCase{"First", {"a", "b", "c"}, "a", 0, {"b", "c"}},
                    RemoveCase{"Last", {"a", "b", "c"}, "c", 2, {"a", "b"}},
                    RemoveCase{"OnlyFirstOfDuplicates", {"a", "b", "a"}, "a", 0, {"b", "a"}}),
    [](const testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

// Covers both ends of the ten slots, so a name always has a single digit.
TEST(HistoryValueNameTest, DecimalWithoutLeadingZeros) {
  EXPECT_EQ(HistoryValueName(0), "Entry0");
  EXPECT_EQ(HistoryValueName(9), "Entry9");
}

TEST(ShiftHistoryValuesTest, AddMovesEveryValueDownAndLosesEntry9) {
  HistoryValues values{"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9"};
  ShiftHistoryValuesForAdd(values, "new");
  EXPECT_EQ(values, (HistoryValues{"new", "v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"}));
}

// An empty value is shifted like a filled one and does not absorb the new entry: the gap moves
// from index 1 to 2, still between a and c.
TEST(ShiftHistoryValuesTest, AddKeepsGapsInPlaceRelativeToTheirNeighbours) {
  HistoryValues values{"a", "", "c"};
  ShiftHistoryValuesForAdd(values, "new");
  EXPECT_EQ(values, (HistoryValues{"new", "a", "", "c"}));
}

// Removing closes the gap from below: with index 3 of seven values, v4 to v6 move up to 3 to 5. An
// index past the end moves nothing, yet the last slot is still emptied, so 12 on a full list
// leaves v0 to v8.
struct RemoveShiftCase {
  const char* name;
  HistoryValues before;
  std::size_t index;
  HistoryValues after;
};

class ShiftHistoryValuesForRemoveTest : public testing::TestWithParam<RemoveShiftCase> {};

TEST_P(ShiftHistoryValuesForRemoveTest, ShiftsValuesUp) {
  const RemoveShiftCase& c = GetParam();
  HistoryValues values = c.before;
  ShiftHistoryValuesForRemove(values, c.index);
  EXPECT_EQ(values, c.after);
}

// All ten slots hold different values, so a wrong shift shows up as a wrong name.
const HistoryValues kFull{"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftHistoryValuesForRemoveTest,
    testing::Values(
        RemoveShiftCase{"ThirdOfSeven",
                        {"v0", "v1", "v2", "v3", "v4", "v5", "v6"},
                        3,
                        {"v0", "v1", "v2", "v4", "v5", "v6"}},
        RemoveShiftCase{"First", kFull, 0, {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9"}},
        RemoveShiftCase{"Last", kFull, 9, {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"}},
        RemoveShiftCase{"PastTheEndOnlyEmptiesEntry9",
                        kFull,
                        12,
                        {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8"}}),
    [](const testing::TestParamInfo<RemoveShiftCase>& info) { return info.param.name; });

}  // namespace
