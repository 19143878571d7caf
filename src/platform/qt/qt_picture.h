#pragma once
// Pictures in the Qt adapter carry their pixels as a NativeImage: a QImage made at
// once (pixels handed over), or decoded from its file the first time it is painted,
// so that start-up, which assigns many pictures before the first paint, reads only
// their sizes.
#include <QImage>
#include <optional>
#include <vector>

#include "platform/picture_decoder.h"

namespace platform {

class NativeImage {
  public:
    explicit NativeImage(QImage image) : image_(std::move(image)) {}
    explicit NativeImage(std::vector<std::uint8_t> file) : file_(std::move(file)) {}
    // The pixels, decoded on first use; null when the file does not decode.
    const QImage* image() const;

  private:
    mutable std::vector<std::uint8_t> file_;
    mutable std::optional<QImage> image_;
};

inline const QImage* nativeImage(const ui::PicturePtr& p) {
    return p && p->native ? static_cast<const NativeImage*>(p->native.get())->image() : nullptr;
}

ui::PicturePtr makePicture(QImage image, const std::string& key);

class QtPictureDecoder : public PictureDecoder {
  public:
    ui::PicturePtr decode(const std::vector<std::uint8_t>& bytes, const std::string& key) override;
    ui::PicturePtr fromPixels(int width, int height, const std::uint32_t* argb,
                              const std::string& key) override;
};

}  // namespace platform
