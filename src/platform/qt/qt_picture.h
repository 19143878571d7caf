#pragma once
// Pictures in the Qt adapter carry their pixels as a NativeImage: a QImage made at
// once (pixels handed over), or decoded from its file the first time it is painted,
// so that start-up, which assigns many pictures before the first paint, reads only
// their sizes. The large still GIFs a window shows when it is loaded (the table, the
// frame's bars) are also decoded ahead on an idle core while the start-up goes on:
// the first paint needs them and they were most of its time. A picture may carry the
// same picture drawn at twice the size, which the painter of a high-density screen
// takes instead (qt_render.cpp).
#include <QImage>
#include <memory>
#include <vector>

#include "platform/picture_decoder.h"
#include "ui/form.h"

namespace platform {

class NativeImage {
  public:
    explicit NativeImage(QImage image);
    // Decoded from the file when first needed. `doubled`, when not empty, is the
    // file of the same picture at twice the size, decoded when first painted on a
    // screen of more than one device pixel to the design pixel.
    explicit NativeImage(std::vector<std::uint8_t> file, std::vector<std::uint8_t> doubled = {});
    ~NativeImage();
    NativeImage(const NativeImage&) = delete;
    NativeImage& operator=(const NativeImage&) = delete;
    // The pixels, decoded on first use; null when the file does not decode. For a
    // painter on a device of more than one device pixel to the design pixel
    // (`deviceRatio`), the doubled picture where there is one: its device pixel ratio
    // is 2, so it covers the same design pixels as the picture itself.
    const QImage* image(qreal deviceRatio = 1) const;
    // Also decoded on the idle core from now, when it is a still GIF not decoded yet:
    // the doubled picture for a screen of more than one device pixel to the design pixel.
    void decodeAhead(qreal deviceRatio = 1) const;

    struct Decoding;  // the file and its pixels, shared with the decoding thread

  private:
    std::shared_ptr<Decoding> decoding_;
    std::unique_ptr<const NativeImage> doubled_;
};

inline const QImage* nativeImage(const ui::PicturePtr& p, qreal deviceRatio = 1) {
    return p && p->native ? static_cast<const NativeImage*>(p->native.get())->image(deviceRatio)
                          : nullptr;
}

ui::PicturePtr makePicture(QImage image, const std::string& key);

// The large pictures of the form's shown controls, and its own, decoded ahead: called
// when the form is loaded, before its first paint needs them.
void decodeShownPicturesAhead(ui::Form& form);

class QtPictureDecoder : public PictureDecoder {
  public:
    ui::PicturePtr decode(const std::vector<std::uint8_t>& bytes, const std::string& key,
                          const std::vector<std::uint8_t>& doubled = {}) override;
    ui::PicturePtr fromPixels(int width, int height, const std::uint32_t* argb,
                              const std::string& key) override;
};

}  // namespace platform
