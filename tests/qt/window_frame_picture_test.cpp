// The framed table drawn with the real picture set: the skin's pieces around the
// table surface, the title strip with icon, caption and buttons (and a button's
// hover look), the corner emblem and the advertisement page over it, and the
// player information window. The pictures land in <build>/snapshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "app/client.h"
#include "platform/fake/fake_platform.h"
#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_render.h"
#include "resources/embedded_resources.h"

namespace {

struct FramedTable : ::testing::Test {
    platform::FakePlatform fp;
    platform::QtPictureDecoder decoder;
    platform::Platform pf{fp.loop,  fp.socket, fp.hall,    fp.shell, decoder,
                          fp.sound, fp.video,  fp.windows, fp.fetch};
    std::unique_ptr<app::Client> client;

    void start(int w, int h) {
        fp.shell.screen = {w, h};
        client = std::make_unique<app::Client>(pf, resources::embeddedStore());
        client->start("me$key$127.0.0.1$2000$本地牌桌$");
    }
    QImage render(ui::Form& f, const char* png) {
        QDir().mkpath(QString(DRAVIK_BINARY_DIR) + "/snapshots");
        QImage img = platform::renderForm(f);
        img.save(QString(DRAVIK_BINARY_DIR) + "/snapshots/" + png);
        return img;
    }
    const QImage& design(const char* name) {
        return *platform::nativeImage(client->pictures.design(name));
    }
};

TEST_F(FramedTable, TheSkinAndTheTitleStripAreDrawnAroundTheTable) {
    start(1280, 1024);
    ui::Form& table = client->MainForm;
    // The table on a screen larger than itself, where the player sees it.
    QImage img = render(table, "table-frame.png");
    ASSERT_EQ(img.size(), QSize(1040, 796));
    QImage screen(1280, 1024, QImage::Format_ARGB32);
    screen.fill(QColor(0x30, 0x30, 0x38));
    {
        QPainter p(&screen);
        p.drawImage(QPoint(table.left / 15, table.top / 15), img);
    }
    screen.save(QString(DRAVIK_BINARY_DIR) + "/snapshots/table-frame-screen.png");
    const QImage& skin = design("Skin");
    auto px = [](const QImage& i, int x, int y) { return QColor(i.pixel(x, y)).rgb(); };
    // Each edge repeats its piece of the skin along its length; the corners are
    // the skin's corners.
    const struct {
        int x, y, sx, sy;
    } samples[] = {
        {3, 400, 3, 100}, {1036, 400, 42, 100}, {500, 10, 12, 10}, {500, 792, 12, 216},
        {2, 790, 2, 214}, {1037, 790, 43, 214}, {1039, 2, 45, 2},  {500, 19, 12, 19},
    };
    for (const auto& s : samples)
        EXPECT_EQ(px(img, s.x, s.y), px(skin, s.sx, s.sy)) << s.x << "," << s.y;
    // The table surface starts right inside the frame.
    QColor felt(img.pixel(8 + 500, 20 + 380));
    EXPECT_GT(felt.green(), felt.red());
    // The close button in its normal look, then its hover look.
    ui::Control& close = table.at("ImgClose", 0);
    const int cx = static_cast<int>(close.left) + 3, cy = static_cast<int>(close.top) + 8;
    EXPECT_EQ(px(img, cx, cy), px(design("ImgClose1"), 3, 8));
    table.fire(&close, ui::EventKind::kMouseMove);
    QImage hover = render(table, "table-frame-hover.png");
    EXPECT_NE(px(hover, cx, cy), px(img, cx, cy));
    // The caption is drawn in white in the title strip.
    ui::Control& caption = table.at("lcaption");
    int white = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = static_cast<int>(caption.left); x < caption.left + 60; ++x)
            if (QColor(img.pixel(x, y)).lightness() > 200) ++white;
    EXPECT_GT(white, 10);
}

// The frame painted at another size than the table's own: the table window at 800 x 600
// in the middle of a 1024 x 768 screen. The corners are the skin's corners in the
// window's corners, the edges fill what lies between, and the two buttons and the drag
// label stay inside the title strip, the buttons clear of the right-hand corner.
TEST_F(FramedTable, TheFrameFollowsTheWindowsSize) {
    start(1280, 1024);
    ui::Form& table = client->MainForm;
    table.width = 800 * ui::kTwipsPerPixel;
    table.height = 600 * ui::kTwipsPerPixel;
    // The table surface inside the frame, as the start-up sizes it.
    client->Pic1.move(8, 20, 800 - 16, 600 - 28);
    client->windowFrame.paintFrame();
    QImage img = render(table, "table-frame-800x600.png");
    ASSERT_EQ(img.size(), QSize(800, 600));
    QImage screen(1024, 768, QImage::Format_ARGB32);
    screen.fill(QColor(0x30, 0x30, 0x38));
    {
        QPainter p(&screen);
        p.drawImage(QPoint(112, 84), img);
    }
    screen.save(QString(DRAVIK_BINARY_DIR) + "/snapshots/table-frame-800x600-screen.png");
    const QImage& skin = design("Skin");
    auto px = [](const QImage& i, int x, int y) { return QColor(i.pixel(x, y)).rgb(); };
    // Window point, skin point: the four corners, then the middle of each edge.
    const struct {
        int x, y, sx, sy;
    } samples[] = {
        {1, 1, 1, 1},     {798, 1, 44, 1},     {1, 598, 1, 218},  {798, 598, 44, 218},
        {3, 300, 3, 100}, {796, 300, 42, 100}, {400, 10, 12, 10}, {400, 596, 12, 216},
    };
    for (const auto& s : samples)
        EXPECT_EQ(px(img, s.x, s.y), px(skin, s.sx, s.sy)) << s.x << "," << s.y;
    ui::Control& close = table.at("ImgClose", 0);
    ui::Control& min = table.at("ImgMin", 0);
    ui::Control& drag = table.at("LbMove");
    EXPECT_LE(close.left + close.width, 800 - 4);
    EXPECT_LT(min.left + min.width, close.left);
    EXPECT_GT(drag.width, 0);
    EXPECT_LE(drag.left + drag.width, min.left);
    EXPECT_LE(close.top + close.height, 20) << "the buttons sit in the 20-pixel title strip";
}

TEST_F(FramedTable, TheCornerShowsTheEmblemUntilAPageHasLoaded) {
    start(1280, 1024);
    ui::Form& table = client->MainForm;
    ui::Control& bird = table.at("Bird");
    const int x = static_cast<int>(client->Pic1.left + bird.left + bird.width / 2);
    const int y = static_cast<int>(client->Pic1.top + bird.top + bird.height / 2 - 8);
    QImage emblem = render(table, "table-emblem.png");
    client->seating.HandleLoginResult([] {
        wire::LoginResult r;
        r.result = wire::LoginOutcome::kAccepted;
        r.adUrl = "http://ad.example/tonight.html";
        return r;
    }());
    ASSERT_EQ(fp.fetch.requests.size(), 1u);
    const std::string page =
        "<body style='background:#ffffff'><p style='color:#c00000'><b>今晚</b> 八点 "
        "赛事</p></body>";
    fp.fetch.answer(0, true, std::vector<std::uint8_t>(page.begin(), page.end()));
    fp.loop.drain();
    QImage ad = render(table, "table-advertisement.png");
    EXPECT_NE(QColor(emblem.pixel(x, y)).rgb(), QColor(ad.pixel(x, y)).rgb());
    int red = 0;
    for (int yy = 0; yy < 30; ++yy)
        for (int xx = 0; xx < 80; ++xx) {
            QColor c(ad.pixel(static_cast<int>(client->Pic1.left + bird.left) + xx,
                              static_cast<int>(client->Pic1.top + bird.top) + yy));
            if (c.red() > 150 && c.green() < 90) ++red;
        }
    EXPECT_GT(red, 10) << "the page's red text is drawn";
}

TEST_F(FramedTable, TheInformationWindowShowsItsRows) {
    start(1280, 1024);
    state::PlayerInfoEntry& p = client->state.PlayerInfo[1];
    p.nickname = "小明";
    p.title = "牌王";
    p.gold = 1000000;
    p.points = 88;
    p.levelText = "第三级";
    p.loginCount = 12;
    client->MainForm.fire(&client->MainForm.at("Tou", 1), ui::EventKind::kMouseMove);
    ui::Form& info = fp.windows.form("Information");
    ASSERT_TRUE(info.visible);
    QImage img = render(info, "information.png");
    ASSERT_EQ(img.size(), QSize(220, 330));
    // Dark glyphs in the value column of the first row.
    int dark = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 128; x < 180; ++x)
            if (QColor(img.pixel(x, y)).lightness() < 90) ++dark;
    EXPECT_GT(dark, 15);
}

}  // namespace
