// The self-drawn note figures.
#include "TimeTools/MusiSyncGlyphs.h"

#include <cmath>

#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"

namespace {

// In ems: the line box, the note head, the stem and the beams.
constexpr float kAscender = 0.82f;
constexpr float kDescender = -0.18f;
constexpr float kHeadWidth = 0.3f;
constexpr float kHeadHeight = 0.21f;
constexpr float kStemWidth = 0.06f;
constexpr float kStemTop = 0.6f;        // above the baseline
constexpr float kNoteSpacing = 0.42f;   // from one stem to the next
constexpr float kBeamThickness = 0.08f;
constexpr float kBeamGap = 0.05f;
constexpr float kSideBearing = 0.06f;

// Width in ems. Neighbouring notes overlap their spacing, so n notes need one head, n - 1 spacings
// and a bearing at either side: one note gives 0.12 + 0.3 = 0.42, four give 0.42 + 3 * 0.42 =
// 1.68. Both measuring and drawing use it, which keeps the advance in step with the measured
// width.
float figureWidth(int notes) { return 2 * kSideBearing + kHeadWidth + static_cast<float>(notes - 1) * kNoteSpacing; }

}  // namespace

std::vector<int> MusiSyncGlyphs::figures(std::u32string_view text) {
  std::vector<int> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'q' || c == U'♩') {
      out.push_back(1);
    } else if (c == U'n' || c == U'♫') {
      out.push_back(2);
    } else if (c == U'T') {
      out.push_back(3);
    } else if (c == U'♪') {
      // Three eighths in a row are the triplet the table spells them as.
      if (i + 2 < text.size() && text[i + 1] == U'♪' && text[i + 2] == U'♪') {
        out.push_back(3);
        // With the loop's own increment this passes all three signs. Four in a row therefore read
        // as a triplet and a single note, and two in a row as two single notes.
        i += 2;
      } else {
        out.push_back(1);
      }
    } else if (c == U'y' || c == U'♬') {
      out.push_back(4);
    }
  }
  return out;
}

gfx::FontMetrics MusiSyncGlyphs::metrics(float pointSize) const {
  gfx::FontMetrics m;
  m.ascender = kAscender * pointSize;
  m.descender = kDescender * pointSize;
  // The descender is negative, so subtracting it adds the part below the baseline: 0.82 + 0.18
  // makes a line of one em.
  m.lineHeight = m.ascender - m.descender;
  m.capHeight = kStemTop * pointSize;
  m.xHeight = kHeadHeight * pointSize;
  return m;
}

gfx::Size MusiSyncGlyphs::measure(std::u32string_view text, float pointSize) const {
  float width = 0;
  for (int notes : figures(text)) width += figureWidth(notes);
  // Rounded up so that the box is not narrower than the figures: two eighths at 17 points take
  // 0.84 * 17 = 14.28, reported as 15. Text without a known figure has no width but keeps the line
  // height.
  return {std::ceil(width * pointSize), std::ceil((kAscender - kDescender) * pointSize)};
}

void MusiSyncGlyphs::draw(gfx::Canvas& canvas, std::u32string_view text, gfx::Point topLeft, float pointSize) const {
  const float em = pointSize;
  const float baseline = topLeft.y + kAscender * em;
  const float stemTop = baseline - kStemTop * em;
  float x = topLeft.x;
  for (int notes : figures(text)) {
    const float first = x + kSideBearing * em;
    for (int k = 0; k < notes; ++k) {
      const float left = first + static_cast<float>(k) * kNoteSpacing * em;
      // A tilted oval head sitting on the baseline, its stem on the right going up.
      {
        // Scoped to this block, so the shift and tilt end before the stem, which is placed in the
        // caller's coordinates.
        gfx::Canvas::SavedState keep(canvas);
        canvas.translate(left + kHeadWidth * em / 2, baseline - kHeadHeight * em / 2);
        canvas.rotate(-0.35f);
        canvas.fillEllipse(gfx::Rect(-kHeadWidth * em / 2, -kHeadHeight * em / 2, kHeadWidth * em, kHeadHeight * em));
      }
      const float stemX = left + kHeadWidth * em - kStemWidth * em;
      // The stem stops 0.4 of a head height above the baseline, inside the head, so no gap shows
      // between the two.
      canvas.fillRect(gfx::Rect(stemX, stemTop, kStemWidth * em, baseline - stemTop - kHeadHeight * em * 0.4f));
    }
    if (notes > 1) {
      const float from = first + kHeadWidth * em - kStemWidth * em;
      // Ends at the right edge of the last stem, flush with it.
      const float to = from + static_cast<float>(notes - 1) * kNoteSpacing * em + kStemWidth * em;
      const int beams = notes == 4 ? 2 : 1;
      for (int b = 0; b < beams; ++b) {
        const float y = stemTop + static_cast<float>(b) * (kBeamThickness + kBeamGap) * em;
        canvas.fillRect(gfx::Rect(from, y, to - from, kBeamThickness * em));
      }
    }
    if (notes == 3) {
      // The triplet's 3 over the middle of the beam, inside the line box.
      const gfx::Font digit = gfx::Font::boldSystemFont(0.26f * em);
      const float w = digit.measure("3").width;
      // The centre of the second of three stems, one spacing after the first.
      const float cx = first + kHeadWidth * em - kStemWidth * em / 2 + kNoteSpacing * em;
      canvas.drawTextAtBaseline("3", {cx - w / 2, stemTop - 0.03f * em}, digit);
    }
    x += figureWidth(notes) * em;
  }
}
