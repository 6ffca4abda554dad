// The floor that the program's start is measured against: the least a Qt Widgets program does to show a
// place picture. It opens one borderless window over the screen in a background colour, decodes the JPEG
// and paints it stretched into a rectangle, as the program shows its first place.
//
//   minimal_picture PICTURE X Y WIDTH HEIGHT RRGGBB
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class PictureWindow : public QWidget {
public:
    PictureWindow(QImage picture, QRect area, QColor background)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), picture_(std::move(picture)), area_(area)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, background);
        setPalette(palette);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(area_, picture_);
    }

private:
    QImage picture_;
    QRect area_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 7)
        return 2;
    const QRect area(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
    PictureWindow window(QImage(QString::fromLocal8Bit(argv[1])), area, QColor(QStringLiteral("#") + argv[6]));
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return app.exec();
}
