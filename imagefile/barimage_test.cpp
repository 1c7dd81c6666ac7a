// Which bar "Save image..." writes for the two smoothing choices, and the bar that the embedded
// images carry. The files are compared byte for byte with what the writers make of the bar the
// choice names; the writers themselves are checked by their own tests.
#include "imagefile/barimage.h"

#include <gtest/gtest.h>

#include "gradient/dither.h"
#include "gradient/exactbar.h"
#include "gradient/smoothtest_util.h"
#include "imagefile/exporttest_util.h"
#include "imagefile/imageexport.h"
#include "imagefile/imagewriters.h"

namespace {

using exporttest::TTempFolder;
using smoothtest::SubtleBar;
using TBytes = std::vector<std::uint8_t>;

// Rounded is RenderBar's output, Dithered RenderDitheredBar's and Wide RenderWideBar's.
enum class TBarKind { Rounded, Dithered, Wide };

template <class TImage>
TBytes Written(void (*write)(const TImage&, TByteSink&), const TImage& image) {
  TMemorySink sink;
  write(image, sink);
  return sink.TakeData();
}

// Renders the bar afresh instead of asking TBarImages, so the tests compare its choice with an
// independent result. For Wide the writer passed in is ignored and WritePng16 takes its place.
TBytes Expected(TBarKind kind, TImageWriter write) {
  const TBarSettings s = SubtleBar();
  switch (kind) {
    case TBarKind::Rounded:
      return Written(write, RenderBar(s));
    case TBarKind::Dithered:
      return Written(write, RenderDitheredBar(s));
    case TBarKind::Wide:
      break;
  }
  return Written(WritePng16, RenderWideBar(s));
}

// The last two cases ask for 16 bits under names that cannot hold them: the choice is dropped, and
// the dither choice alone decides between Rounded for "wide-asked.bmp" and Dithered for
// "both-asked.ppm". Where both choices meet a PNG name, the wide bar wins.
TEST(SaveBarImage, WritesTheBarEachChoiceNames) {
  struct {
    const char* name;
    TBarImageOptions options;
    TBarKind kind;
    TImageWriter writer;  // unused for the 16-bit PNG
  } cases[] = {
      {"plain.png", {false, false}, TBarKind::Rounded, WritePng},
      {"dithered.png", {true, false}, TBarKind::Dithered, WritePng},
      {"dithered.bmp", {true, false}, TBarKind::Dithered, WriteBmp},
      {"dithered.jpeg", {true, false}, TBarKind::Dithered, WriteJpeg},
      {"wide.png", {false, true}, TBarKind::Wide, nullptr},
      {"wide-and-dithered.PNG", {true, true}, TBarKind::Wide, nullptr},
      {"wide-asked.bmp", {false, true}, TBarKind::Rounded, WriteBmp},
      {"both-asked.ppm", {true, true}, TBarKind::Dithered, WritePpm},
  };
  const TBarSettings settings = SubtleBar();
  const auto bar = std::make_shared<const TRasterImage>(RenderBar(settings));
  // If both renderings gave the same bytes, a save that picked the wrong one would still pass the
  // cases below.
  ASSERT_NE(Expected(TBarKind::Rounded, WritePng), Expected(TBarKind::Dithered, WritePng))
      << "the bar must show the dithering";
  TTempFolder folder;
  for (const auto& c : cases) {
    const std::string file = folder.File(c.name);
    // A new object for each case, since its options are fixed at construction; the rounded bar is
    // shared among them all.
    TBarImages images(settings, c.options, bar);
    SaveBarImage(images, file);
    EXPECT_EQ(exporttest::ReadFile(file), Expected(c.kind, c.writer)) << c.name;
  }
}

// With ".gif" even the 16-bit choice falls through to SaveImageToFile, so both option sets must
// end in its error. The empty folder shows that no temporary file stays behind either.
TEST(SaveBarImage, NameWithoutAWriterWritesNothing) {
  TTempFolder folder;
  const TBarSettings settings = SubtleBar();
  for (const TBarImageOptions options : {TBarImageOptions{true, false}, {true, true}}) {
    TBarImages images(settings, options);
    EXPECT_THROW(SaveBarImage(images, folder.File("bar.gif")), EImageExportError);
  }
  EXPECT_TRUE(folder.Names().empty());
}

// Only the last extension counts, so "bar.png.txt" is refused like "bar", which has none.
TEST(SaveWideImageToFile, RefusesOtherFormatsAndLeavesNoFile) {
  TTempFolder folder;
  for (const char* name : {"bar.bmp", "bar.jpg", "bar", "bar.png.txt"}) {
    try {
      SaveWideImageToFile(RenderWideBar(TBarSettings{}), folder.File(name));
      ADD_FAILURE() << name << " was accepted";
    } catch (const EImageExportError& error) {
      // The message has to name the file that was refused.
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
  EXPECT_TRUE(folder.Names().empty());
}

// A write that fails halfway (a full disk) leaves the former file whole.
TEST(SaveWideImageToFile, FailureKeepsTheFormerFile) {
  TTempFolder folder;
  const std::string file = folder.File("bar.png");
  exporttest::WriteFile(file, "former");
  TBarSettings big;
  // The image must outgrow the limit set below, or the save would succeed and prove nothing.
  big.width = 400;  // a 16-bit PNG of some kilobytes
  {
    // The limit's scope ends before the folder and the file are read back.
    const exporttest::TFileSizeLimit limit(100);
    EXPECT_ANY_THROW(SaveWideImageToFile(RenderWideBar(big), file));
  }
  EXPECT_EQ(exporttest::ReadText(file), "former");
  // The sink writes to a temporary file beside the target, so a single name here means that the
  // failed save removed it.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"bar.png"});
}

// The extension is compared without regard to case, and a dot in a folder's name does not count:
// "folder.png/bar" has no extension.
TEST(Takes16BitSamples, OnlyPngNames) {
  const struct {
    const char* name;
    bool takes;
  } cases[] = {{"bar.png", true},      {"/a/b/BAR.Png", true}, {"bar.bmp", false},
               {"bar.png.jpg", false}, {"bar", false},         {"folder.png/bar", false}};
  for (const auto& c : cases) EXPECT_EQ(Takes16BitSamples(c.name), c.takes) << c.name;
}

TEST(Depth16NotAppliedMessage, NamesTheFileAndTheWay) {
  const std::string message = Depth16NotAppliedMessage("/tmp/bar.bmp");
  // The quotes belong to the searched text, so the name and the extension must each appear quoted
  // in the message.
  for (const char* part : {"\"/tmp/bar.bmp\"", "8 bits", "\".png\""})
    EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
}

// Addresses are compared, not pixels, because an equal copy would also pass a comparison of
// content.
TEST(TBarImages, ShowsTheGivenBarOrTheDitheredOne) {
  const TBarSettings settings = SubtleBar();
  const auto bar = std::make_shared<const TRasterImage>(RenderBar(settings));
  TBarImages plain(settings, {false, false}, bar);
  EXPECT_EQ(&plain.Shown(), bar.get()) << "no copy of the preview's bar";
  TBarImages dithered(settings, {true, false}, bar);
  EXPECT_EQ(Written(WritePng, dithered.Shown()), Expected(TBarKind::Dithered, WritePng));
  // The dither choice changes Shown() only; Plain() still returns the bar that was given.
  EXPECT_EQ(&dithered.Plain(), bar.get());
}

// No bar is passed, so the pointer starts out null and Plain() has to render.
TEST(TBarImages, RendersWhatItWasNotGiven) {
  const TBarSettings settings = SubtleBar();
  TBarImages images(settings, {false, true});
  EXPECT_EQ(Written(WritePng, images.Plain()), Expected(TBarKind::Rounded, WritePng));
  // Both calls must return the same stored object; a rendering made for each call would not keep
  // its address.
  EXPECT_EQ(&images.Plain(), &images.Plain()) << "rendered once";
  EXPECT_EQ(Written(WritePng16, images.Wide()), Expected(TBarKind::Wide, nullptr));
}

}  // namespace
