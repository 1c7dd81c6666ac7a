// SaveImageToFile: the writer chosen by extension, its refusals and errors, and that a failed
// save leaves the folder as it was.
#include "imagefile/imageexport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "imagefile/exporttest_util.h"

namespace {

using exporttest::ReadFile;
using exporttest::ReadText;
using exporttest::TTempFolder;
using TBytes = std::vector<std::uint8_t>;

// Spelled out in the order of the writer table, so adding, removing or moving an extension there
// must be repeated here. It has to stay above kRefusals, whose messages are built from it during
// start-up.
const std::string kKnownFormats =
    ". Use one of: .png, .bmp, .jpg, .jpeg, .pcx, .xpm, .pnm, .pbm, .pgm, .ppm";

// The file name with every character that may not appear in a test name replaced by '_'.
std::string TestName(std::string fileName) {
  for (char& c : fileName) {
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return fileName;
}

// The reference bytes for a saved file: the same writer run straight into memory, without the file
// sink.
TBytes WrittenBy(TImageWriter write, const TRasterImage& image) {
  TMemorySink sink;
  write(image, sink);
  return sink.TakeData();
}

// Each test gets its own fixture object and so its own empty folder. The bar image has 5 x 380 =
// 1900 pixels, well below the XPM limit, so one image serves all the formats.
class SaveImageTest : public testing::Test {
 protected:
  TTempFolder folder;
  const TRasterImage bar = exporttest::MakeBarImage(5, 380);

  // Saves to `name` in the folder and expects the given error, the folder left as it was.
  void ExpectRefused(const TRasterImage& image, const std::string& name,
                     const std::string& message) {
    // Only the names in the folder are compared, which reveals a leftover partial file but not a
    // changed one. Tests that start with a former file check its content themselves.
    const std::vector<std::string> before = folder.Names();
    try {
      SaveImageToFile(image, folder.File(name));
      // ADD_FAILURE does not return, so the folder is still compared when no error came.
      ADD_FAILURE() << name << ": no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), message) << name;
    }
    EXPECT_EQ(folder.Names(), before) << name;
  }
};

struct TChoiceCase {
  const char* fileName;
  TImageWriter expectedWriter;
};

// The extension after the last dot of the name, in any case, picks the writer; dots in folder
// names do not count.
const TChoiceCase kChoices[] = {
    {"bar.png", WritePng},     {"bar.PNG", WritePng},      {"bar.BMP", WriteBmp},
    {"bar.jpg", WriteJpeg},    {"bar.jpeg", WriteJpeg},    {"bar.JPeg", WriteJpeg},
    {"bar.pcx", WritePcx},     {"bar.xpm", WriteXpm},      {"bar.pnm", WritePpm},
    {"bar.pbm", WritePbm},     {"bar.pgm", WritePgm},      {"bar.ppm", WritePpm},
    {"bar.png.bmp", WriteBmp}, {"v1.0/bar.pcx", WritePcx}, {".png", WritePng},
};

class SaveImageChoice : public SaveImageTest, public testing::WithParamInterface<TChoiceCase> {};

TEST_P(SaveImageChoice, FileHoldsWhatTheWriterOfTheExtensionWrites) {
  // Needed by the "v1.0/bar.pcx" case, because saving does not create folders.
  std::filesystem::create_directory(folder.File("v1.0"));
  const std::string fileName = folder.File(GetParam().fileName);
  SaveImageToFile(bar, fileName);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both byte arrays.
  EXPECT_TRUE(ReadFile(fileName) == WrittenBy(GetParam().expectedWriter, bar));
}

INSTANTIATE_TEST_SUITE_P(Extensions, SaveImageChoice, testing::ValuesIn(kChoices),
                         [](const auto& testCase) { return TestName(testCase.param.fileName); });

struct TRefusalCase {
  const char* fileName;
  int width;
  int height;
  std::string message;
};

// "<folder>" stands for the temporary folder, whose path is known only when the test runs. The XPM
// cases lie above the limit of 32768 pixels: 200 x 200 is 40000, and 1 x 32769 is one too many.
const TRefusalCase kRefusals[] = {
    {"bar.gif", 5, 380, "Images cannot be saved as \".gif\" files" + kKnownFormats},
    {"bar.TIF", 5, 380, "Images cannot be saved as \".tif\" files" + kKnownFormats},
    {"bar.png~", 5, 380, "Images cannot be saved as \".png~\" files" + kKnownFormats},
    {"bar", 5, 380, "The file name \"<folder>/bar\" has no extension" + kKnownFormats},
    {"bar.", 5, 380, "The file name \"<folder>/bar.\" has no extension" + kKnownFormats},
    {"v1.0/bar", 5, 380, "The file name \"<folder>/v1.0/bar\" has no extension" + kKnownFormats},
    {"bar.xpm", 200, 200, "Image is too big to be saved as XPM"},
    {"bar.XPM", 1, 32769, "Image is too big to be saved as XPM"},
};

class SaveImageRefusal : public SaveImageTest, public testing::WithParamInterface<TRefusalCase> {};

TEST_P(SaveImageRefusal, NothingIsWritten) {
  // Made before ExpectRefused lists the folder, so it appears in both listings.
  std::filesystem::create_directory(folder.File("v1.0"));
  std::string message = GetParam().message;
  if (const auto at = message.find("<folder>/"); at != std::string::npos) {
    // The 9 characters of "<folder>/" give way to File(""), which is the folder's path with its
    // trailing slash.
    message.replace(at, 9, folder.File(""));
  }
  ExpectRefused(TRasterImage(GetParam().width, GetParam().height), GetParam().fileName, message);
}

INSTANTIATE_TEST_SUITE_P(Names, SaveImageRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& testCase) { return TestName(testCase.param.fileName); });

TEST_F(SaveImageTest, XpmUpTo32768PixelsIsWritten) {
  // 128 x 256 is exactly 32768 pixels, the largest count still accepted.
  for (const auto& [width, height] : {std::pair{5, 380}, std::pair{128, 256}}) {
    const TRasterImage image = exporttest::MakeBarImage(width, height);
    const std::string fileName = folder.File("bar" + std::to_string(width) + ".xpm");
    SaveImageToFile(image, fileName);
    EXPECT_TRUE(ReadFile(fileName) == WrittenBy(WriteXpm, image)) << width << " x " << height;
  }
}

TEST_F(SaveImageTest, TooBigXpmLeavesAFormerFileAlone) {
  exporttest::WriteFile(folder.File("bar.xpm"), "former");
  ExpectRefused(TRasterImage(200, 200), "bar.xpm", "Image is too big to be saved as XPM");
  // ExpectRefused sees just the name "bar.xpm", so the content needs its own check.
  EXPECT_EQ(ReadText(folder.File("bar.xpm")), "former");
}

TEST_F(SaveImageTest, SavingAgainReplacesTheFile) {
  const std::string fileName = folder.File("bar.bmp");
  // The former file is much longer than the new one, whose pixel rows take 16 x 380 = 6080 bytes.
  // Overwriting in place without truncating would leave old bytes at the end and fail the
  // comparison.
  exporttest::WriteFile(fileName, std::string(100000, 'x'));
  SaveImageToFile(bar, fileName);
  EXPECT_TRUE(ReadFile(fileName) == WrittenBy(WriteBmp, bar));
}

// One name takes the PNG path and one the table path. Neither message has the stream prefix,
// because creating the sink fails before the table writer's try block.
TEST_F(SaveImageTest, MissingFolderIsNamedForEveryFormat) {
  for (const char* name : {"missing/bar.png", "missing/bar.bmp"}) {
    const std::string fileName = folder.File(name);
    ExpectRefused(bar, name, "Cannot create file \"" + fileName + "\": No such file or directory");
  }
}

// A writer of the table that fails half-way.
void WriteSomeThenFail(const TRasterImage&, TByteSink& sink) {
  // Some bytes reach the sink before the throw, so the test covers discarding a file already
  // begun.
  sink.Write("partial", 7);
  throw std::runtime_error("the writer's own message");
}

TEST_F(SaveImageTest, FailingTableWriterIsReportedWithPrefixAndLeavesTheFormerFile) {
  // "xyz" is the second item of the second entry and the file name has it in upper case, so the
  // lookup must lower-case it, pass over "bmp" and search within a list.
  const TImageWriterEntry writers[] = {{"bmp", WriteBmp}, {"abc;xyz", WriteSomeThenFail}};
  const std::string fileName = folder.File("picture.XYZ");
  exporttest::WriteFile(fileName, "former");
  try {
    SaveImageToFile(bar, fileName, writers);
    FAIL() << "no error";
  } catch (const EImageExportError& error) {
    EXPECT_STREQ(error.what(), "Error while writing stream: the writer's own message");
  }
  EXPECT_EQ(ReadText(fileName), "former");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"picture.XYZ"});
}

// Both errors come from the writers themselves, after the sink was made, so the unchanged folder
// also shows that the unused sink left nothing behind.
TEST_F(SaveImageTest, WriterErrorsGetThePrefixOnlyForTableWriters) {
  ExpectRefused(TRasterImage(65535, 1), "wide.pcx",
                "Error while writing stream: Image is too big to be saved as PCX");
  ExpectRefused(TRasterImage(0, 0), "empty.png", "An image of 0 x 0 pixels cannot be saved as PNG");
}

// A full disk, made by a file size limit: the former file stays, no partial file remains, and
// only the table writers' failure gets the prefix.
TEST_F(SaveImageTest, FullDiskLeavesTheFormerFile) {
  // Noise hardly compresses, so even the PNG goes past the limit of 100000 bytes; the BMP and PPM
  // need about 700 x 700 x 3 = 1470000.
  const TRasterImage noise = exporttest::MakeNoiseImage(700, 700, true);
  for (const char* name : {"noise.bmp", "noise.png", "noise.ppm"}) {
    const std::string fileName = folder.File(name);
    exporttest::WriteFile(fileName, "former");
    const std::string prefix =
        std::string(name) == "noise.png" ? "" : "Error while writing stream: ";
    {
      // The limit holds for the whole process, so the inner block lifts it before the content
      // check and the next format.
      const exporttest::TFileSizeLimit limit(100000);
      ExpectRefused(noise, name, prefix + "Cannot write file \"" + fileName + "\": File too large");
    }
    EXPECT_EQ(ReadText(fileName), "former");
  }
}

}  // namespace
