// The recording's archive: one deflated entry a zip reader gives back byte for byte, replaced
// whole by the next one, and never half-written in the archive's place.
#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <fstream>

#include "Core/TempDir.h"
#include "SensorMeters/ZipArchive.h"

namespace {

// Packs files with ZipArchive and reads the archives back with minizip's unzip functions,
// comparing names, methods and bytes. zipOnce() runs the whole sequence of create, add and close,
// and readZip() turns the result into a list of entries. One test covers a good archive and its
// replacement; the other makes each step fail in turn and checks that the earlier archive
// survives.
struct Entry {
  std::string name;
  int method = -1;
  std::string bytes;
};

// An archive that cannot be opened gives an empty list, the same as one without entries.
std::vector<Entry> readZip(const std::string& path) {
  std::vector<Entry> out;
  unzFile z = unzOpen64(path.c_str());
  if (!z) return out;
  for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
    unz_file_info64 info{};
    char name[256] = {};
    unzGetCurrentFileInfo64(z, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    Entry e{name, static_cast<int>(info.compression_method), {}};
    if (unzOpenCurrentFile(z) == UNZ_OK) {
      char buf[4096];
      // The read returns the byte count, 0 at the end and a negative number on an error. Both end
      // the loop, so a damaged entry comes back short and fails the comparison of bytes.
      for (int n; (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0;) e.bytes.append(buf, static_cast<std::size_t>(n));
      unzCloseCurrentFile(z);
    }
    out.push_back(std::move(e));
  }
  unzClose(z);
  return out;
}

// Binary mode keeps the size equal to the size on disk.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool zipOnce(const std::string& archive, const std::string& file, const std::string& entry) {
  ZipArchive zip;
  if (!zip.CreateZipFile2(archive)) return false;
  const bool added = zip.addFileToZip(file, entry);
  // The close stands first so that it runs even when adding failed; the other way round, && would
  // skip it.
  return zip.CloseZipFile2() && added;
}

}  // namespace

TEST(ZipArchiveTest, OneDeflatedEntryReadsBackByteIdenticalAndTheNextReplacesIt) {
  TempDir dir;
  std::string csv = "Date,Time,X-Axis,Y-Axis,Z-Axis\n";
  // The changing last column makes each row different, while the rest repeats and packs well
  // enough for the size check below.
  for (int i = 0; i < 5000; ++i) csv += "2026:12:17,09:41:5.250,0.123,," + std::to_string(-i) + "\n";
  TempDir::write(dir.file("SeismometerData.csv"), csv);
  ASSERT_TRUE(zipOnce(dir.file("SeismometerData.zip"), dir.file("SeismometerData.csv"), "SeismometerData.csv"));
  auto entries = readZip(dir.file("SeismometerData.zip"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "SeismometerData.csv");
  EXPECT_EQ(entries[0].method, 8);  // deflate
  EXPECT_EQ(entries[0].bytes, csv);
  EXPECT_LT(slurp(dir.file("SeismometerData.zip")).size(), csv.size() / 4);

  TempDir::write(dir.file("SeismometerData.csv"), "Date,Time,X-Axis,Y-Axis,Z-Axis\n");
  ASSERT_TRUE(zipOnce(dir.file("SeismometerData.zip"), dir.file("SeismometerData.csv"), "SeismometerData.csv"));
  entries = readZip(dir.file("SeismometerData.zip"));
  // Still one entry, so the second archive took the place of the first and was not appended to it.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].bytes, "Date,Time,X-Axis,Y-Axis,Z-Axis\n");
}

TEST(ZipArchiveTest, AFailingStepLeavesTheOldArchiveAndNoPartialFile) {
  TempDir dir;
  TempDir::write(dir.file("data.csv"), "new\n");
  TempDir::write(dir.file("old.csv"), "old\n");
  ASSERT_TRUE(zipOnce(dir.file("data.zip"), dir.file("old.csv"), "data.csv"));
  for (auto step : {ZipArchive::Step::Create, ZipArchive::Step::OpenEntry, ZipArchive::Step::Write,
                    ZipArchive::Step::CloseEntry, ZipArchive::Step::Finish}) {
    // The hook answers true for the chosen step only, so the steps before it run as usual.
    ZipArchive::setFailureHookForTesting([step](ZipArchive::Step s) { return s == step; });
    EXPECT_FALSE(zipOnce(dir.file("data.zip"), dir.file("data.csv"), "data.csv")) << static_cast<int>(step);
    // The hook is set on the class, not on one archive, so it is cleared before anything else is
    // zipped.
    ZipArchive::setFailureHookForTesting({});
    auto entries = readZip(dir.file("data.zip"));
    ASSERT_EQ(entries.size(), 1u);
    // The old content must survive every pass, which also gives the next step the same starting
    // point.
    EXPECT_EQ(entries[0].bytes, "old\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("data.zip.partial")));
  }
  // A missing file is a failed entry, not an empty one.
  EXPECT_FALSE(zipOnce(dir.file("data.zip"), dir.file("missing.csv"), "data.csv"));
  EXPECT_EQ(readZip(dir.file("data.zip"))[0].bytes, "old\n");
}
