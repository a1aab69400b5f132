/*
 * Turns JPEG bytes into bottom-up RGBA pictures and back with libjpeg. Both directions install the
 * same error handlers and set a jump point before creating the library object, so a fatal error at
 * any later step lands in one branch that logs the message, cleans up and returns nothing. JPEG
 * stores the top row first while the picture keeps the bottom row first, so both directions walk
 * the picture's rows from last to first.
 */
#include "engine/io/JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

#include "engine/base/Log.h"

namespace Engine {
namespace {

// libjpeg reports fatal errors through error_exit; we jump back out of the library with the message.
struct ErrorManager {
    // Must stay the first member: libjpeg only holds a pointer to this part, and OnFatalError
    // casts it back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect error_exit to return, so this has to leave by a jump. The text is
// formatted first because the code at the jump point reads it.
void OnFatalError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr) {} // warnings stay quiet; corrupt data still decodes as far as it can

} // namespace

bool JpegCodec::LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
    // The size test comes first so that shorter input, including an empty span, is never indexed.
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<RgbaImage> JpegCodec::Decode(std::span<const std::uint8_t> bytes, RgbaImage::SizeLimit limit) {
    if (!LooksLikeJpeg(bytes)) {
        Log::Error("JPEG decode failed: not a JPEG stream");
        return std::nullopt;
    }
    RgbaImage image;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.output_message = OnMessage;
    // setjmp gives 0 when first passed and 1 when OnFatalError jumps back. `info` starts zeroed,
    // so destroying it is harmless even if creation itself failed.
    if (setjmp(errors.jump)) {
        Log::Error(std::string("JPEG decode failed: ") + errors.message);
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    // The bytes are not copied, so they must stay alive until decoding ends.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The header alone gives the dimensions, so an oversized picture is turned away before any
    // pixel is decoded.
    if (std::string refusal = RgbaImage::SizeRefusal(info.image_width, info.image_height, limit);
        !refusal.empty()) {
        Log::Error("JPEG decode failed: " + refusal);
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    // Set after the header is read, which fills in a default, and before decompression starts,
    // which fixes the output layout.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image = RgbaImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        // With a height of 4, scanline 0 goes to row 3 and scanline 3 to row 0. Each read advances
        // output_scanline, which ends the loop.
        JSAMPROW row = image.Row(image.height - 1 - static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

std::optional<std::vector<std::uint8_t>> JpegCodec::Encode(const RgbaImage& image, int quality) {
    if (image.IsEmpty()) {
        Log::Error("JPEG encode failed: the picture is empty");
        return std::nullopt;
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.output_message = OnMessage;
    if (setjmp(errors.jump)) {
        Log::Error(std::string("JPEG encode failed: ") + errors.message);
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    // The input format must be known before jpeg_set_defaults, which derives the file's colour
    // space from it.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but compression only reads the pixels.
        auto row = const_cast<JSAMPROW>(image.Row(image.height - 1 - static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress. The library allocated the buffer
    // and leaves freeing it to the caller, hence the copy and the free.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

} // namespace Engine
