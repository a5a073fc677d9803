// Saves a picture of the whole X display once something is drawn on it: how scripts show
// what the wallet looks like on a machine without a screen (under Xvfb).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <iostream>

namespace {

bool hasContent(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8) {
            if (image.pixel(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: tesku-screenshot OUTPUT.png" << std::endl;
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    // A window takes a moment to map and draw; waiting for anything but the bare background,
    // then a little longer for the first frame to settle.
    for (int attempt = 0; attempt < 120; ++attempt) {
        if (hasContent(screen->grabWindow(0).toImage())) {
            QThread::sleep(1);
            if (screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]))) {
                return 0;
            }
            std::cerr << "tesku-screenshot: cannot write " << argv[1] << std::endl;
            return 1;
        }
        QThread::msleep(250);
    }
    std::cerr << "tesku-screenshot: nothing was drawn within 30 seconds" << std::endl;
    return 1;
}
