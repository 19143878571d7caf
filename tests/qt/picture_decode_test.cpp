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
