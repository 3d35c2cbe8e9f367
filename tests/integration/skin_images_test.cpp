/*
 * Checks the skin image lookups against a table that gives, for each image index, its size and
 * which of the two skins holds it. Skin 0 is checked against the in_dark flag and every other skin
 * against in_blue; missing images must come back empty and out-of-range lookups must fail. A pixel
 * comparison also requires the skins to draw each image they share differently. Shared pictures
 * must have fixed sizes in every skin, and only some of them may differ between skins.
 */
#include "views/shell/skin_images.h"

#include <gtest/gtest.h>

#include <cstring>

namespace morvel {
namespace {

struct Expected {
  int index, width, height;
  bool in_dark, in_blue;
};

// Every index of both skins, as the window's painting code cuts them.
constexpr Expected kSkinImages[] = {
    {0, 80, 108, true, true},  {1, 144, 24, true, true}, {2, 144, 24, true, true},
    {3, 1, 43, true, true},    {4, 10, 10, true, true},  {5, 48, 24, true, true},
    {6, 96, 24, true, true},   {7, 400, 37, true, true}, {8, 400, 37, true, true},
    {9, 180, 42, true, true},  {10, 2, 28, true, true},  {11, 6, 40, true, true},
    {12, 232, 43, true, true}, {13, 50, 25, true, true}, {14, 100, 25, true, true},
    {15, 80, 24, true, true},  {16, 100, 25, true, true}, {17, 100, 25, true, true},
    {18, 100, 25, true, true}, {19, 0, 0, false, false}, {20, 90, 38, true, false},
};

TEST(SkinImages, EachSkinHoldsExactlyItsImagesAtTheirSizes) {
  // Ties the table's length to the image count at compile time, so an index added without a row
  // does not build.
  static_assert(std::size(kSkinImages) == kSkinImageCount);
  for (const Expected& e : kSkinImages) {
    for (int skin = 0; skin < kSkinCount; ++skin) {
      SCOPED_TRACE("skin " + std::to_string(skin) + " image " + std::to_string(e.index));
      const auto image = skin_image(skin, e.index);
      if (!(skin == 0 ? e.in_dark : e.in_blue)) {
        EXPECT_FALSE(image);
        continue;
      }
      ASSERT_TRUE(image);
      EXPECT_EQ(image->get_width(), e.width);
      EXPECT_EQ(image->get_height(), e.height);
    }
  }
  // Both a skin number of 2 and an index one past the end must give no image.
  EXPECT_FALSE(skin_image(2, 0));
  EXPECT_FALSE(skin_image(0, kSkinImageCount));
}

bool same_pixels(const Glib::RefPtr<Gdk::Pixbuf>& a, const Glib::RefPtr<Gdk::Pixbuf>& b) {
  // The byte count comes from a, but the && short-circuit runs memcmp only when b's rowstride and
  // height match, so both buffers hold that many bytes; row padding is compared too.
  const auto bytes = static_cast<std::size_t>(a->get_rowstride()) * a->get_height();
  return a->get_rowstride() == b->get_rowstride() && a->get_height() == b->get_height() &&
         std::memcmp(a->get_pixels(), b->get_pixels(), bytes) == 0;
}

TEST(SkinImages, TheTwoSkinsDrawEveryImageDifferently) {
  for (const Expected& e : kSkinImages) {
    // Images missing from either skin, such as 19 and 20, are skipped.
    if (!e.in_dark || !e.in_blue) continue;
    SCOPED_TRACE("image " + std::to_string(e.index));
    EXPECT_FALSE(same_pixels(skin_image(0, e.index), skin_image(1, e.index)));
  }
}

TEST(SkinImages, SharedPicturesHaveTheirSizes) {
  struct Shared {
    SharedImage image;
    int width, height;
  };
  constexpr Shared kShared[] = {
      {SharedImage::LogoDark, 32, 32},   {SharedImage::LogoBlue, 32, 32},
      {SharedImage::Loading, 180, 50},   {SharedImage::LoadError, 180, 50},
      {SharedImage::PauseCover, 200, 80}, {SharedImage::CloseDark, 18, 18},
      {SharedImage::CloseLight, 18, 18}, {SharedImage::CompactClose, 16, 16},
      {SharedImage::WindowIcon, 48, 48},
  };
  for (const Shared& s : kShared) {
    // The trace shows the enum's integer value.
    SCOPED_TRACE(static_cast<int>(s.image));
    for (int skin = 0; skin < kSkinCount; ++skin) {
      const auto image = shared_image(s.image, skin);
      ASSERT_TRUE(image) << "skin " << skin;
      EXPECT_EQ(image->get_width(), s.width);
      EXPECT_EQ(image->get_height(), s.height);
    }
  }
  // The cover and the catalog's cards follow the skin's accent (the blue
  // skin showed the orange ones); the others are one picture for both.
  for (SharedImage image : {SharedImage::Loading, SharedImage::LoadError, SharedImage::PauseCover}) {
    EXPECT_FALSE(same_pixels(shared_image(image, 0), shared_image(image, 1)))
        << static_cast<int>(image);
  }
  // Unlike the three above, this picture must be byte-identical in both skins.
  EXPECT_TRUE(same_pixels(shared_image(SharedImage::CloseDark, 0),
                          shared_image(SharedImage::CloseDark, 1)));
}

}  // namespace
}  // namespace morvel
