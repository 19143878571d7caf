#include "platform/qt/qt_picture.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QImageReader>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct GifInput {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

int readGif(GifFileType* g, GifByteType* out, int n) {
    auto* in = static_cast<GifInput*>(g->UserData);
    const std::size_t k = std::min(static_cast<std::size_t>(n), in->bytes->size() - in->at);
    std::memcpy(out, in->bytes->data() + in->at, k);
    in->at += k;
    return static_cast<int>(k);
}

// A still GIF whose one image covers the whole picture, decoded by giflib: four to five
// times as fast as Qt's reader for the table's 1024 x 768 picture, which the first
// paint needs. Its pixels are Qt's: the colour table's colours, the transparent
// index fully transparent. Anything else (several frames, a partial image, an index
// beyond the colour table) is left to Qt.
std::optional<QImage> stillGif(const std::vector<std::uint8_t>& file) {
    GifInput in{&file};
    int error = 0;
    GifFileType* g = DGifOpen(&in, readGif, &error);
    if (!g) return std::nullopt;
    std::optional<QImage> out;
    if (DGifSlurp(g) == GIF_OK && g->ImageCount == 1) {
        const SavedImage& frame = g->SavedImages[0];
        const GifImageDesc& d = frame.ImageDesc;
        const ColorMapObject* colours = d.ColorMap ? d.ColorMap : g->SColorMap;
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(g, 0, &control);
        if (colours && d.Left == 0 && d.Top == 0 && d.Width == g->SWidth &&
            d.Height == g->SHeight && d.Width > 0 && d.Height > 0) {
            QImage img(d.Width, d.Height, QImage::Format_ARGB32);
            bool inTable = true;
            for (int y = 0; y < d.Height && inTable; ++y) {
                const GifByteType* src = frame.RasterBits + static_cast<std::size_t>(y) * d.Width;
                auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < d.Width; ++x) {
                    const int i = src[x];
                    if (i >= colours->ColorCount) {
                        inTable = false;
                        break;
                    }
                    const GifColorType& c = colours->Colors[i];
                    dst[x] = i == control.TransparentColor ? 0 : qRgb(c.Red, c.Green, c.Blue);
                }
            }
            if (inTable) out = std::move(img);
        }
    }
    DGifCloseFile(g, &error);
    return out;
}

}  // namespace

const QImage* NativeImage::image() const {
    if (!image_) {
        QImage img;
        if (std::optional<QImage> still = looksLikeGif(file_) ? stillGif(file_) : std::nullopt)
            img = std::move(*still);
        else
            img.loadFromData(file_.data(), static_cast<int>(file_.size()));
        image_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        std::vector<std::uint8_t>().swap(file_);  // the file is not needed again
    }
    return image_->isNull() ? nullptr : &*image_;
}

ui::PicturePtr makePicture(QImage image, const std::string& key) {
    auto p = std::make_shared<ui::Picture>();
    p->width = image.width();
    p->height = image.height();
    p->key = key;
    p->native = std::make_shared<const NativeImage>(
        image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return p;
}

ui::PicturePtr QtPictureDecoder::decode(const std::vector<std::uint8_t>& bytes,
                                        const std::string& key) {
    // The size from the file's header; the pixels when the picture is first painted.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    auto p = std::make_shared<ui::Picture>();
    p->key = key;
    if (size.isValid()) {
        p->width = size.width();
        p->height = size.height();
        p->native = std::make_shared<const NativeImage>(bytes);
    } else {
        // A format that does not tell its size up front is decoded now.
        QImage img;
        if (!img.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return nullptr;
        p->width = img.width();
        p->height = img.height();
        p->native = std::make_shared<const NativeImage>(std::move(img));
    }
    if (looksLikeGif(bytes)) p->stored = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    return p;
}

ui::PicturePtr QtPictureDecoder::fromPixels(int width, int height, const std::uint32_t* argb,
                                            const std::string& key) {
    // Wraps the caller's pixels; makePicture's conversion makes the picture's own copy.
    QImage view(reinterpret_cast<const uchar*>(argb), width, height, width * 4,
                QImage::Format_ARGB32);
    return makePicture(view, key);
}

}  // namespace platform
