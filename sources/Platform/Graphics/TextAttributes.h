// How text is aligned and broken into lines, in the phone's numeric order.
#pragma once

namespace gfx {

enum class TextAlignment { Left, Center, Right };

enum class LineBreakMode {
  WordWrap,        // break between words; a word longer than the width breaks between characters
  CharWrap,        // break between any characters
  Clip,            // break between words; the last line allowed is cut off
  TruncateHead,    // "…" at the start of the last line allowed
  TruncateTail,    // "…" at the end of the last line allowed
  TruncateMiddle,  // "…" in the middle of the last line allowed
};

}  // namespace gfx
