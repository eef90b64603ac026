// Pictures: JPEG through libjpeg (from memory or a file), bitmaps drawn transparent.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "ExtCtrls.h"
#include "Forms.h"
#include "Screenshot.h"

namespace {

// A baseline JPEG of the given size: left half red, right half blue.
std::vector<unsigned char> MakeJpeg(int width, int height)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer itself and sets buffer and size when compression
    // finishes. The bytes are copied out below before the buffer is freed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality 95 with forced baseline tables keeps colours close, but JPEG stays lossy, so the
    // tests compare with ColorsNear rather than exactly.
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Every row is the same, so one row is built once and written height times, and green stays
    // zero from the vector's initialisation. For width 109, width / 2 is 54, so columns 0 to 53
    // are red and 54 to 108 are blue.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[3 * x] = x < width / 2 ? 255 : 0;
        row[3 * x + 2] = x < width / 2 ? 0 : 255;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    // Copied before jpeg_destroy_compress and free, which end the buffer's life.
    std::vector<unsigned char> jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return jpeg;
}

class Picture : public ::testing::Test {
protected:
    Picture()
    {
        form->ClientWidth = 200;
        form->ClientHeight = 200;
        form->Color = clWhite;
        image->Parent = form.get();
        image->SetBounds(10, 10, 120, 120);
        form->Show();
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TImage* image = new TImage(form.get());
};

TEST_F(Picture, AJpegDecodesFromMemoryAndFromAFile)
{
    // A 109 by 59 picture in a 120 by 120 control. (10, 30) lies in the red half and (100, 30) in
    // the blue, and control row 80 lies below the picture's 59 rows while it is not stretched.
    const std::vector<unsigned char> jpeg = MakeJpeg(109, 59);
    image->Picture->LoadJpeg(jpeg.data(), jpeg.size());
    EXPECT_EQ(image->Picture->Width(), 109);
    EXPECT_EQ(image->Picture->Height(), 59);
    EXPECT_TRUE(ColorsNear(image->Picture->Pixel(10, 30), clRed));
    EXPECT_TRUE(ColorsNear(image->Picture->Pixel(100, 30), clBlue));
    EXPECT_TRUE(ColorsNear(PixelOf(image, 10, 30), clRed)) << "drawn at its own size";
    EXPECT_FALSE(ColorsNear(PixelOf(image, 10, 80), clRed)) << "nothing below the picture";

    const auto file = std::filesystem::temp_directory_path() / "vcl_controls_picture_test.jpg";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    image->Picture->Clear();
    image->Picture->LoadFromFile(file.string());
    EXPECT_EQ(image->Picture->Width(), 109);
    std::filesystem::remove(file);

    // Stretched, control row 110 maps into the picture, so column 10 turns red.
    image->Stretch = true;
    EXPECT_TRUE(ColorsNear(PixelOf(image, 10, 110), clRed)) << "stretched over the control";
}

TEST_F(Picture, BadPictureDataRaisesAndKeepsThePicture)
{
    const std::vector<unsigned char> jpeg = MakeJpeg(16, 16);
    image->Picture->LoadJpeg(jpeg.data(), jpeg.size());
    // Three bad inputs: twelve bytes, two bytes, and the first 20 bytes of a valid JPEG. Each must
    // throw and leave the 16 by 16 picture in place.
    const std::vector<unsigned char> garbage = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01};
    for (const auto& data : {garbage, std::vector<unsigned char>{'B', 'M'}, std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 20)})
        EXPECT_THROW(image->Picture->LoadJpeg(data.data(), data.size()), EInvalidGraphic);
    EXPECT_THROW(image->Picture->LoadJpeg(nullptr, 0), EInvalidGraphic);
    EXPECT_THROW(image->Picture->LoadFromFile("/nonexistent/about.jpg"), EFOpenError);
    EXPECT_EQ(image->Picture->Width(), 16);
}

TEST_F(Picture, ATransparentBitmapLeavesItsBottomLeftColourUnpainted)
{
    // A 48 by 48 bitmap in fuchsia with a navy square over rows and columns 10 to 37. Its
    // bottom-left pixel is fuchsia, so with Transparent on, fuchsia is not painted. The image sits
    // at (10, 10) on the form, hence the offsets: form (30, 30) is picture (20, 20).
    std::vector<TColor> pixels(48 * 48, clFuchsia);
    for (int y = 10; y < 38; ++y)
        for (int x = 10; x < 38; ++x) pixels[static_cast<std::size_t>(y) * 48 + x] = clNavy;
    image->Picture->LoadBitmap(48, 48, pixels);
    image->Transparent = true;
    EXPECT_EQ(PixelOf(form.get(), 10 + 20, 10 + 20), clNavy);
    EXPECT_EQ(PixelOf(form.get(), 10 + 2, 10 + 2), clWhite) << "the form shows through";
    image->Transparent = false;
    EXPECT_EQ(PixelOf(form.get(), 10 + 2, 10 + 2), clFuchsia);
    // 48 by 47 does not match the 2304 pixels given. Pixel coordinates outside 0 to 47 throw as
    // well.
    EXPECT_THROW(image->Picture->LoadBitmap(48, 47, pixels), EInvalidGraphic);
    EXPECT_THROW(image->Picture->Pixel(48, 0), EInvalidGraphic);
    EXPECT_THROW(image->Picture->Pixel(0, -1), EInvalidGraphic);
}

}  // namespace
