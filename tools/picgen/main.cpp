// Draws every picture of the client and writes it into a folder, with a list of
// the files written (pictures.txt) for the embedding step. With --sheet it instead
// lays the written pictures out on contact sheets; with --icons it draws the
// application's icon at the sizes of the icon theme.
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "art.h"
#include "catalogue.h"
#include "sheet.h"

namespace {

void writePicture(const picgen::Picture& pic, int scale, const std::filesystem::path& dir) {
    picgen::setScale(scale);
    std::vector<QImage> frames = pic.draw();
    std::string path = (dir / pic.fileName(scale)).string();
    if (pic.jpeg) {
        QImageWriter w(QString::fromStdString(path), "jpeg");
        w.setQuality(88);
        if (!w.write(frames.front().convertToFormat(QImage::Format_RGB32)))
            throw std::runtime_error(path + ": " + w.errorString().toStdString());
    } else {
        writeGif(path, frames, pic.gif);
    }
}

// Every picture as designed and again at twice the size, for screens of two device
// pixels to the design pixel; the list names both files.
int generate(const std::filesystem::path& dir) {
    using namespace picgen;
    std::filesystem::create_directories(dir);
    std::ofstream list(dir / "pictures.txt.part");
    for (const Picture& pic : catalogue()) {
        writePicture(pic, 1, dir);
        writePicture(pic, 2, dir);
        list << (pic.id ? "resource " + std::to_string(pic.id) : "design " + pic.name) << ' '
             << pic.fileName(1) << ' ' << pic.fileName(2) << '\n';
    }
    setScale(1);
    list.close();
    std::filesystem::rename(dir / "pictures.txt.part", dir / "pictures.txt");
    return 0;
}

// The icon theme's folders: <dir>/<n>x<n>/apps/<name>.png.
int writeIcons(const std::filesystem::path& dir, const std::string& name) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        picgen::setScale(size / 32.0);
        QImage icon = picgen::windowIcon();
        icon.setDevicePixelRatio(1);
        const std::string n = std::to_string(size);
        const std::filesystem::path folder = dir / (n + "x" + n) / "apps";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        if (icon.width() != size || !icon.save(QString::fromStdString(path), "png"))
            throw std::runtime_error(path + ": cannot be written");
    }
    picgen::setScale(1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    try {
        picgen::loadFonts();
        const char* usage =
            "usage: picgen <folder> | picgen --sheet <folder> <resources.png> <designs.png>\n"
            "     | picgen --icons <folder> <name>\n";
        const std::string first = argc > 1 ? argv[1] : "";
        if (first == "--help") {
            std::printf("%s", usage);
            return 0;
        }
        if (first.rfind("-", 0) == 0 && first != "--sheet" && first != "--icons") {
            std::fprintf(stderr, "picgen: bad option %s\n%s", first.c_str(), usage);
            return 2;
        }
        if (argc == 5 && std::string(argv[1]) == "--sheet")
            return picgen::writeSheets(argv[2], argv[3], argv[4]);
        if (argc == 4 && first == "--icons") return writeIcons(argv[2], argv[3]);
        if (argc == 2) return generate(argv[1]);
        std::fprintf(stderr, "%s", usage);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picgen: %s\n", e.what());
        return 1;
    }
}
