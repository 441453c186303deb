// What the canvas knows of a face name follows the font system in place.
#include <gtest/gtest.h>

#include "platform/fontmatch.h"
#include "platform/fonts.h"

namespace {

std::unique_ptr<tp::ListFontSource> oneFont(uint8_t charSet) {
  auto f = std::make_unique<tp::ListFontSource>();
  f->add("Dingbatty", {tp::FamilyFont{"Regular", "", tp::TMPF_TRUETYPE, charSet, {}}});
  return f;
}

TEST(MatchFace, FollowsEachNewFontSystem) {
  // Font systems made and dropped one after another (each often at the address of the
  // one before): the symbol flag is asked anew of each.
  for (int i = 0; i < 4; ++i) {
    const bool symbol = i % 2 == 0;
    tp::setFontSource(oneFont(symbol ? tp::SYMBOL_CHARSET : tp::ANSI_CHARSET));
    EXPECT_EQ(tp::matchFace("Dingbatty").symbol, symbol) << i;
    tp::setFontSource(nullptr);  // as every test's tear-down does
  }
}

}  // namespace
