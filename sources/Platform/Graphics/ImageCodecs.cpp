// PNG through cairo's libpng reader and writer; JPEG through libjpeg-turbo.
#include "Platform/Graphics/ImageCodecs.h"

#include <cairo.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace gfx {

namespace {

// Turns PNG and JPEG bytes into cairo image surfaces and surfaces back into bytes. PNG data passes
// through cairo's stream calls, fed by a bounds-checked cursor or collected in a vector. JPEG work
// is split in two: an inner function runs libjpeg under setjmp, while its public caller holds the
// state on the heap and cleans up after success and failure alike. Both decoders check the
// header's dimensions before allocating pixels and hand a finished surface to their caller.
struct ReadCursor {
  const std::uint8_t* bytes;
  std::size_t length;
  std::size_t offset;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* c = static_cast<ReadCursor*>(closure);
  // The offset never passes the length, so the subtraction cannot wrap. With 10 bytes left, a
  // request for 16 fails whole instead of being partly filled.
  if (length > c->length - c->offset) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, c->bytes + c->offset, length);
  c->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// The side checks run first so that the product cannot overflow. 16384 × 4096 is exactly the pixel
// limit and passes; 16384 × 4097 is refused though both sides are allowed.
bool sizeAllowed(long long w, long long h) {
  return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

std::uint32_t readBE32(const std::uint8_t* p) {
  // Widening before the shift keeps a first byte of 0x80 or more out of the sign bit of an int.
  // Bytes 00 00 01 2c give 300.
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

struct JpegError {
  // Must stay the first member: jpegFail casts libjpeg's pointer to this manager back to the whole
  // struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires error_exit not to return, and its default ends the process; the jump lands in
// the setjmp of the running decode or encode instead.
void jpegFail(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Decoding state kept in memory the error jump cannot clobber (its address escapes to libjpeg).
struct JpegDecode {
  jpeg_decompress_struct info;
  JpegError error;
  cairo_surface_t* surface = nullptr;
  std::vector<std::uint8_t> cmykRow;
};

bool runJpegDecode(JpegDecode& d, const std::uint8_t* bytes, std::size_t length) {
  d.info.err = jpeg_std_error(&d.error.mgr);
  // jpeg_std_error fills in the default handlers, so the replacements have to come after it.
  d.error.mgr.error_exit = jpegFail;
  d.error.mgr.emit_message = jpegQuiet;
  // Has to be armed before the first libjpeg call that can fail. The jump returns here with a
  // nonzero value, and the caller then frees what d holds.
  if (setjmp(d.error.jump)) {
    // No C++ object lives in the frames libjpeg jumped over.
    return false;
  }
  jpeg_create_decompress(&d.info);
  // libjpeg reads straight from these bytes without copying them, so they must outlive the decode.
  jpeg_mem_src(&d.info, bytes, static_cast<unsigned long>(length));
  if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
  if (!sizeAllowed(d.info.image_width, d.info.image_height)) return false;
  // libjpeg can turn YCCK into CMYK but neither into RGB, so both are read as CMYK and converted
  // by hand below.
  bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
  if (cmyk) {
    d.info.out_color_space = JCS_CMYK;
  } else {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Matches the byte order of cairo's native-endian ARGB32 words; libjpeg-turbo fills the alpha
    // byte with 255.
    d.info.out_color_space = JCS_EXT_BGRA;
#else
    d.info.out_color_space = JCS_EXT_ARGB;
#endif
  }
  jpeg_start_decompress(&d.info);
  int w = static_cast<int>(d.info.output_width), h = static_cast<int>(d.info.output_height);
  // Stored in d at once, so that an error jump during the scanlines still leaves the caller a
  // surface to destroy.
  d.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(d.surface) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(d.surface);
  unsigned char* base = cairo_image_surface_get_data(d.surface);
  int stride = cairo_image_surface_get_stride(d.surface);
  if (cmyk) d.cmykRow.resize(static_cast<std::size_t>(w) * 4);
  // jpeg_read_scanlines advances output_scanline, which serves as both the loop counter and the
  // row index.
  while (d.info.output_scanline < d.info.output_height) {
    unsigned char* row = base + static_cast<std::size_t>(d.info.output_scanline) * stride;
    if (!cmyk) {
      JSAMPROW rows[1] = {row};
      jpeg_read_scanlines(&d.info, rows, 1);
      continue;
    }
    JSAMPROW rows[1] = {d.cmykRow.data()};
    jpeg_read_scanlines(&d.info, rows, 1);
    // Adobe writes CMYK inverted: each value is already "255 − ink".
    auto* out = reinterpret_cast<std::uint32_t*>(row);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &d.cmykRow[static_cast<std::size_t>(x) * 4];
      unsigned k = p[3];
      // Both factors are inverted, so k = 255 leaves the colour as it is and k = 0 gives black.
      // For example 200, 100, 50 with k = 128 becomes 100, 50, 25.
      unsigned r = p[0] * k / 255, g = p[1] * k / 255, b = p[2] * k / 255;
      out[x] = 0xff000000u | (r << 16) | (g << 8) | b;
    }
  }
  jpeg_finish_decompress(&d.info);
  // Pixels were written behind cairo's back; this makes it drop anything it cached about the
  // surface.
  cairo_surface_mark_dirty(d.surface);
  return true;
}

struct JpegEncode {
  jpeg_compress_struct info;
  JpegError error;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

// Reads rows in place as four bytes per pixel, so the surface must be a 32-bit image surface.
bool runJpegEncode(JpegEncode& e, cairo_surface_t* s, int quality) {
  e.info.err = jpeg_std_error(&e.error.mgr);
  e.error.mgr.error_exit = jpegFail;
  e.error.mgr.emit_message = jpegQuiet;
  if (setjmp(e.error.jump)) return false;
  jpeg_create_compress(&e.info);
  // With a null buffer and zero size, libjpeg allocates the output itself with malloc.
  jpeg_mem_dest(&e.info, &e.buffer, &e.size);
  e.info.image_width = static_cast<JDIMENSION>(cairo_image_surface_get_width(s));
  e.info.image_height = static_cast<JDIMENSION>(cairo_image_surface_get_height(s));
  e.info.input_components = 4;
  // Premultiplied colour is the colour composed over black; the alpha byte is skipped.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  e.info.in_color_space = JCS_EXT_BGRX;
#else
  e.info.in_color_space = JCS_EXT_XRGB;
#endif
  // Derives the defaults from in_color_space, which must therefore be set before; the quality goes
  // after, or the defaults would replace it.
  jpeg_set_defaults(&e.info);
  jpeg_set_quality(&e.info, quality, TRUE);
  jpeg_start_compress(&e.info, TRUE);
  unsigned char* base = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  while (e.info.next_scanline < e.info.image_height) {
    JSAMPROW rows[1] = {base + static_cast<std::size_t>(e.info.next_scanline) * stride};
    jpeg_write_scanlines(&e.info, rows, 1);
  }
  jpeg_finish_compress(&e.info);
  return true;
}

}  // namespace

bool isPngSignature(const std::uint8_t* b, std::size_t n) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  return n >= 8 && std::memcmp(b, sig, 8) == 0;
}

bool isJpegSignature(const std::uint8_t* b, std::size_t n) { return n >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

cairo_surface_t* decodePng(const std::uint8_t* bytes, std::size_t length) {
  // The header chunk comes first: refuse sizes no picture of ours has before libpng allocates.
  if (length < 33 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return nullptr;
  // Width and height are the first two fields of the header chunk's data. The 33 bytes required
  // above are the 8-byte signature plus this chunk: 4 length, 4 type, 13 data and 4 checksum.
  if (!sizeAllowed(readBE32(bytes + 16), readBE32(bytes + 20))) return nullptr;
  ReadCursor cursor{bytes, length, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &cursor);
  // cairo reports failure through an error surface rather than null, and that surface is released
  // like any other.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
    // Opaque and grey PNGs come as other formats: bring them to ARGB32.
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    // SOURCE replaces the target's pixels, alpha included, instead of blending onto them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    if (cairo_surface_status(argb) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(argb);
      return nullptr;
    }
    cairo_surface_flush(argb);
    s = argb;
  }
  return s;
}

cairo_surface_t* decodeJpeg(const std::uint8_t* bytes, std::size_t length) {
  auto d = std::make_unique<JpegDecode>();
  bool ok = runJpegDecode(*d, bytes, length);
  // Runs on both paths, because neither a normal return nor the error jump releases libjpeg's own
  // memory.
  jpeg_destroy_decompress(&d->info);
  if (!ok) {
    if (d->surface) cairo_surface_destroy(d->surface);
    return nullptr;
  }
  return d->surface;
}

std::vector<std::uint8_t> encodePng(cairo_surface_t* surface) {
  std::vector<std::uint8_t> out;
  // A failure part-way discards the bytes already collected; callers see an empty vector.
  if (cairo_surface_write_to_png_stream(surface, writeBytes, &out) != CAIRO_STATUS_SUCCESS) return {};
  return out;
}

std::vector<std::uint8_t> encodeJpeg(cairo_surface_t* surface, int quality) {
  auto e = std::make_unique<JpegEncode>();
  bool ok = runJpegEncode(*e, surface, quality);
  std::vector<std::uint8_t> out;
  if (ok && e->buffer) out.assign(e->buffer, e->buffer + e->size);
  jpeg_destroy_compress(&e->info);
  // Pairs with libjpeg's malloc; the bytes were copied into the result beforehand.
  std::free(e->buffer);
  return out;
}

int cairoFilterValue(FilterQuality quality) {
  switch (quality) {
    case FilterQuality::Nearest: return CAIRO_FILTER_NEAREST;
    case FilterQuality::Fast: return CAIRO_FILTER_BILINEAR;
    case FilterQuality::Good: return CAIRO_FILTER_GOOD;
    case FilterQuality::Best: return CAIRO_FILTER_BEST;
  }
  // Reached when the value is none of the named enumerators.
  return CAIRO_FILTER_GOOD;
}

}  // namespace gfx
