#include "platform/qt/qt_picture.h"

#include <gif_lib.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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
            // Each index's pixel, looked up: opaque colours and the fully transparent
            // index are the same premultiplied. An index beyond the colour table
            // marks the picture as one for Qt's reader.
            std::array<QRgb, 256> pixel{};
            std::array<std::uint8_t, 256> beyond;
            beyond.fill(1);
            for (int i = 0; i < std::min(colours->ColorCount, 256); ++i) {
                const GifColorType& c = colours->Colors[i];
                pixel[i] = i == control.TransparentColor ? 0 : qRgb(c.Red, c.Green, c.Blue);
                beyond[i] = 0;
            }
            QImage img(d.Width, d.Height, QImage::Format_ARGB32_Premultiplied);
            std::uint8_t outside = img.isNull();  // too large to hold
            for (int y = 0; y < d.Height && !outside; ++y) {
                const GifByteType* src = frame.RasterBits + static_cast<std::size_t>(y) * d.Width;
                auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < d.Width; ++x) {
                    dst[x] = pixel[src[x]];
                    outside |= beyond[src[x]];
                }
            }
            if (!outside) out = std::move(img);
        }
    }
    DGifCloseFile(g, &error);
    return out;
}

// A file's pixels as the forms paint them (premultiplied ARGB); null when it does not
// decode.
QImage decodeFile(const std::vector<std::uint8_t>& file) {
    if (std::optional<QImage> still = looksLikeGif(file) ? stillGif(file) : std::nullopt)
        return std::move(*still);
    QImage img;
    img.loadFromData(file.data(), static_cast<int>(file.size()));
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Pictures of at least this many pixels are decoded ahead (the table's 1024 x 768
// takes about 8 ms, a card under 0.1 ms). Only those a loaded window shows: the others
// (the results' and dialogs' backgrounds) kept the idle core and memory busy while
// the first paint was under way.
constexpr int kAheadPixels = 256 * 256;

}  // namespace

// The file and, once someone decoded it, its pixels. The file is shared, not moved,
// so that both threads can decode it at once.
struct NativeImage::Decoding {
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<bool> done{false};  // once set, the pixels are read without the lock
    bool queued = false;            // for the decoding thread
    bool ahead = false;             // the decoding thread is at it
    std::shared_ptr<const std::vector<std::uint8_t>> file;
    QImage image;
    qreal ratio = 1;  // 2 for a picture drawn at twice the size

    // The file for the decoding thread, unless the picture is decoded already.
    std::shared_ptr<const std::vector<std::uint8_t>> takeAhead() {
        std::lock_guard lock(mutex);
        if (done) return nullptr;
        ahead = true;
        return file;
    }
    void aheadFailed() {
        {
            std::lock_guard lock(mutex);
            ahead = false;
        }
        finished.notify_all();
    }
    // The painter's file, after waiting up to the limit for the decoding thread when
    // it is at it (late: it did not finish in time); none when the picture is decoded.
    std::shared_ptr<const std::vector<std::uint8_t>> takeForPainter(std::chrono::milliseconds limit,
                                                                    bool& late) {
        std::unique_lock lock(mutex);
        late = ahead && !finished.wait_for(lock, limit, [this] { return done || !ahead; });
        return done ? nullptr : file;
    }
    // The first decoder to finish gives the pixels; the file is not needed again.
    void finish(QImage pixels) {
        {
            std::lock_guard lock(mutex);
            if (done) return;
            image = std::move(pixels);
            image.setDevicePixelRatio(ratio);
            file.reset();
            ahead = false;
            done.store(true, std::memory_order_release);
        }
        finished.notify_all();
    }
};

namespace {

// One thread that decodes large still GIFs in the order they were asked for, at the
// lowest priority: it runs only on a core that would otherwise idle, so it never
// slows the table down. A painter that needs a picture before its turn decodes it
// itself; one that needs the picture the thread is at waits for it (its own core
// then idles, which lets the thread run), but for a frame's time at most: a thread
// that cannot finish in that time has no idle core, and the painters stop waiting
// for it from then on. Pictures dropped before their turn are skipped. The thread
// ends with the process; it touches no Qt state but QImage, so it may still be
// decoding while the process winds down.
class AheadDecoder {
  public:
    static AheadDecoder& instance() {
        static AheadDecoder* decoder = new AheadDecoder;  // never destroyed, see above
        return *decoder;
    }
    void add(const std::shared_ptr<NativeImage::Decoding>& d) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(d);
            if (!started_) {
                started_ = true;
                std::thread([this] { run(); }).detach();
            }
        }
        wake_.notify_one();
    }

  private:
    void run() {
        sched_param none{};
        if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        for (;;) {
            std::shared_ptr<NativeImage::Decoding> d;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                d = queue_.front().lock();
                queue_.pop_front();
            }
            if (!d) continue;
            // Only giflib's path: Qt's readers are left to the painter's thread.
            if (auto file = d->takeAhead()) {
                if (std::optional<QImage> still = stillGif(*file))
                    d->finish(std::move(*still));
                else
                    d->aheadFailed();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<NativeImage::Decoding>> queue_;
    bool started_ = false;
};

}  // namespace

NativeImage::NativeImage(QImage image) : decoding_(std::make_shared<Decoding>()) {
    decoding_->finish(std::move(image));
}

NativeImage::NativeImage(std::vector<std::uint8_t> file, std::vector<std::uint8_t> doubled)
    : decoding_(std::make_shared<Decoding>()) {
    decoding_->file = std::make_shared<const std::vector<std::uint8_t>>(std::move(file));
    if (!doubled.empty()) {
        doubled_ = std::make_unique<const NativeImage>(std::move(doubled));
        doubled_->decoding_->ratio = 2;
    }
}

void NativeImage::decodeAhead(qreal deviceRatio) const {
    if (deviceRatio > 1 && doubled_) return doubled_->decodeAhead();
    {
        std::lock_guard lock(decoding_->mutex);
        if (decoding_->done || decoding_->queued || !looksLikeGif(*decoding_->file)) return;
        decoding_->queued = true;
    }
    AheadDecoder::instance().add(decoding_);
}

void decodeShownPicturesAhead(ui::Form& form) {
    // The pictures the screens will paint: the doubled ones where one is of high density.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    auto ahead = [ratio](const ui::PicturePtr& p) {
        if (p && p->native && p->width * p->height >= kAheadPixels)
            static_cast<const NativeImage*>(p->native.get())->decodeAhead(ratio);
    };
    ahead(form.picture);
    for (std::size_t slot = 0; slot < form.controlCount(); ++slot) {
        ui::Control& c = form.control(slot);
        if (form.effectivelyVisible(c)) ahead(c.picture);
    }
}

NativeImage::~NativeImage() = default;

namespace {
std::atomic<bool> aheadTooSlow{false};
}

const QImage* NativeImage::image(qreal deviceRatio) const {
    if (deviceRatio > 1 && doubled_)
        if (const QImage* sharp = doubled_->image()) return sharp;
    Decoding& d = *decoding_;
    if (!d.done.load(std::memory_order_acquire)) {
        using namespace std::chrono_literals;
        const auto limit = aheadTooSlow.load(std::memory_order_relaxed) ? 0ms : 16ms;
        bool late = false;
        if (auto file = d.takeForPainter(limit, late)) {
            if (late) aheadTooSlow = true;
            d.finish(decodeFile(*file));
        }
    }
    return d.image.isNull() ? nullptr : &d.image;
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

namespace {

// The size a file's header tells; invalid when it tells none.
QSize headerSize(const std::vector<std::uint8_t>& bytes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() ? reader.size() : QSize();
}

}  // namespace

ui::PicturePtr QtPictureDecoder::decode(const std::vector<std::uint8_t>& bytes,
                                        const std::string& key,
                                        const std::vector<std::uint8_t>& doubled) {
    // The size from the file's header; the pixels when the picture is first painted.
    const QSize size = headerSize(bytes);
    auto p = std::make_shared<ui::Picture>();
    p->key = key;
    if (size.isValid()) {
        p->width = size.width();
        p->height = size.height();
        // A doubled picture of another size would not cover the same design pixels.
        const bool sharp = !doubled.empty() && headerSize(doubled) == size * 2;
        p->native = std::make_shared<const NativeImage>(
            bytes, sharp ? doubled : std::vector<std::uint8_t>());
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
