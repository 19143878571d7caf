#include "platform/qt/qt_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <memory>

namespace platform {

const QImage* NativeImage::image() const {
    if (!image_) {
        QImage img;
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
