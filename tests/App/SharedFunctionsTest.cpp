// Shared helpers: sign, rounding to multiples of three, file listing, the acceleration record.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "App/SharedFunctions.h"
#include "Common/AccelerationRecord.h"
#include "Core/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(SharedFunctions, SignOfInt) {
  // Zero counts as positive. INT_MIN is in the list because its negation does not fit in an int.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{-5, -1}, {0, 1}, {7, 1}, {INT_MIN, -1}, {INT_MAX, 1}};
  for (auto [v, sign] : cases) EXPECT_EQ(signOfInt(v), sign) << v;
}

TEST(SharedFunctions, RoundToMultipleOfThreeAwayFromZero) {
  // Values go outward to the next multiple: 4 / 3 is 1.33, taken up to 2, giving 6, and -4 gives
  // -6 likewise. Exact multiples stay, but 0 gives 3, so the result is never zero here.
  const std::pair<float, float> cases[] = {{4, 6}, {3, 3}, {0.5f, 3}, {-4, -6}, {-3, -3}, {0, 3}, {-0.5f, -3}, {7.2f, 9}};
  for (auto [v, rounded] : cases) EXPECT_EQ(roundToMultipleOfThree(v), rounded) << v;
  EXPECT_EQ(roundToMultipleOfThree(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

class ListFilesTest : public ::testing::Test {
 protected:
  // Only a.wav and sub/d.wav should match "wav"; b.WAV differs in case, and e.wav.txt has the text
  // but not as its last extension.
  void SetUp() override {
    fs::create_directories(mFolder / "sub");
    for (const char* name : {"a.wav", "b.WAV", "c.mp3", "sub/d.wav", "e.wav.txt"}) std::ofstream(mFolder / name) << "x";
  }
  TempDir mTemp;
  // Must stay declared after mTemp, since members are initialised in declaration order and this
  // one reads mTemp.
  const fs::path mFolder = mTemp.path();
};

TEST_F(ListFilesTest, ListsExactExtensionWithRelativePaths) {
  // The entry put in beforehand must be gone afterwards, which shows that the list is replaced and
  // not appended to.
  std::vector<std::string> list = {"left over"};
  EXPECT_TRUE(listFilesWithExtension("wav", list, mFolder.string()));
  // Directory iteration has no specified order, so the list is sorted before it is compared.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<std::string>{"a.wav", "sub/d.wav"}));
}

TEST_F(ListFilesTest, WithoutExtensionLeavesTheListAlone) {
  std::vector<std::string> list = {"kept"};
  EXPECT_FALSE(listFilesWithExtension("", list, mFolder.string()));
  EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

TEST_F(ListFilesTest, MissingFolderGivesEmptyListAndTrue) {
  std::vector<std::string> list = {"stale"};
  // A folder that does not exist counts as an empty one: the call succeeds and still drops the old
  // entries.
  EXPECT_TRUE(listFilesWithExtension("wav", list, (mFolder / "nowhere").string()));
  EXPECT_TRUE(list.empty());
}

TEST(AccelerationRecord, ClearZeroesEveryField) {
  AccelerationRecord record;
  record.x = 0.5;
  record.y = -1;
  record.z = 2;
  std::strcpy(record.timestamp, "12:34:56");
  record.monitor = 7;
  clearAccelerationRecord(record);
  EXPECT_EQ(record.x, 0.0);
  EXPECT_EQ(record.y, 0.0);
  EXPECT_EQ(record.z, 0.0);
  EXPECT_EQ(record.monitor, 0);
  // Goes over the whole array, not just up to the first terminator, so leftover characters behind
  // it would be caught.
  for (char c : record.timestamp) EXPECT_EQ(c, '\0');
}

}  // namespace
