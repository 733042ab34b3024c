// For the end-to-end script: saves what an X window shows, as a PNG, so that
// two windows can be compared picture for picture.
//
//   grab_window WINDOW_ID FILE

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID FILE\n", argv[0]);
        return 2;
    }
    const QString window = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    QGuiApplication application(argc, argv);

    bool isNumber = false;
    const WId id = window.toULongLong(&isNumber, 0);
    QScreen* const screen = QGuiApplication::primaryScreen();
    if (!isNumber || !screen) {
        std::fprintf(stderr, "grab_window: no window %s on a screen\n", argv[1]);
        return 1;
    }
    const QPixmap picture = screen->grabWindow(id);
    if (picture.isNull() || !picture.save(file, "PNG")) {
        std::fprintf(stderr, "grab_window: could not save window %s\n", argv[1]);
        return 1;
    }
    return 0;
}
