// Still GIF pictures are decoded by giflib rather than Qt's reader (faster, for the
// first paint): every picture the client carries must come out pixel for pixel as
// Qt's reader makes it.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/qt/qt_picture.h"
#include "resources/embedded_data.h"

namespace {

void expectAsQtReadsIt(const unsigned char* bytes, std::size_t size, const std::string& what) {
    const std::vector<std::uint8_t> file(bytes, bytes + size);
    if (!platform::looksLikeGif(file)) return;
    QImage qt;
    ASSERT_TRUE(qt.loadFromData(bytes, static_cast<int>(size))) << what;
    qt = qt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    platform::QtPictureDecoder decoder;
    const ui::PicturePtr picture = decoder.decode(file, what);
    const QImage* ours = platform::nativeImage(picture);
    ASSERT_TRUE(ours) << what;
    EXPECT_EQ(*ours, qt) << what;
}

TEST(QtPictureDecode, EveryStillGifOfTheClientDecodesAsQtsReaderDecodesIt) {
    namespace data = resources::data;
    for (std::size_t i = 0; i < data::kResourceCount; ++i)
        expectAsQtReadsIt(data::kResources[i].bytes, data::kResources[i].size,
                          "resource " + std::to_string(data::kResources[i].id));
    for (std::size_t i = 0; i < data::kDesignCount; ++i)
        expectAsQtReadsIt(data::kDesigns[i].bytes, data::kDesigns[i].size,
                          std::string("design ") + data::kDesigns[i].name);
}

}  // namespace

// Pictures a loaded window shows are also decoded ahead on a second thread:
// whichever of it and the painter finishes first gives the pixels, and pictures
// dropped before their turn are skipped. Many at once, read at once or dropped, come out as Qt
// reads them.
TEST(QtPictureDecode, LargePicturesDecodedAheadComeOutTheSameWhoeverFinishesFirst) {
    namespace data = resources::data;
    const data::Design* table = nullptr;
    for (std::size_t i = 0; i < data::kDesignCount; ++i)
        if (std::string(data::kDesigns[i].name) == "Pic1") table = &data::kDesigns[i];
    ASSERT_TRUE(table);
    const std::vector<std::uint8_t> file(table->bytes, table->bytes + table->size);
    QImage qt;
    ASSERT_TRUE(qt.loadFromData(table->bytes, static_cast<int>(table->size)));
    qt = qt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_GE(qt.width() * qt.height(), 256 * 256);

    platform::QtPictureDecoder decoder;
    std::vector<ui::PicturePtr> pictures;
    for (int i = 0; i < 12; ++i) {
        pictures.push_back(decoder.decode(file, "Pic1"));
        static_cast<const platform::NativeImage*>(pictures.back()->native.get())->decodeAhead();
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (i % 3 == 2) {
            pictures[i].reset();  // dropped before anyone painted it
            continue;
        }
        const QImage* pixels = platform::nativeImage(pictures[i]);
        ASSERT_TRUE(pixels) << i;
        EXPECT_EQ(*pixels, qt) << i;
    }
}
