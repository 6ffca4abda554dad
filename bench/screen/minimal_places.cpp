// The floor that the program's place changes are measured against: the least a Qt Widgets program does to
// show one place after another. It lays the demo skin's place area out on the screen as the program does
// (the 1024 x 768 design scaled to the screen's height and centred across it), and a click anywhere shows
// the next place of the list: its picture stretched over the area and its objects at their natural size
// times the factor, all painted with smooth scaling.
//
//   minimal_places LAYOUT kept     every picture decoded once at the start, as a program that keeps them
//   minimal_places LAYOUT decode   each click decodes the next place's picture afresh (and shows no objects):
//                                  what decoding the picture alone costs
//
// LAYOUT is the file that write_bench_game writes beside a game: "place PICTURE" opens a place, "object
// PICTURE TOP LEFT" adds an object to it (design pixels from the place area's corner).
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextStream>
#include <QWidget>
#include <cmath>
#include <vector>

namespace {

struct Object {
    QString file;
    QImage image;
    QPointF at; // design pixels from the area's corner
};

struct Place {
    QString file;
    QImage picture;
    std::vector<Object> objects;
};

std::vector<Place> readLayout(const QString& path)
{
    std::vector<Place> places;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return places;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (words.size() >= 2 && words[0] == u"place")
            places.push_back(Place{words[1], {}, {}});
        else if (words.size() >= 4 && words[0] == u"object" && !places.empty())
            places.back().objects.push_back(Object{words[1], {}, QPointF(words[3].toDouble(), words[2].toDouble())});
    }
    return places;
}

class PlacesWindow : public QWidget {
public:
    PlacesWindow(std::vector<Place> places, bool decodeEachTime)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), places_(std::move(places)), decode_(decodeEachTime)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(0x0E, 0x1A, 0x2A));
        setPalette(palette);
        setAutoFillBackground(true);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        factor_ = screen.height() / 768.0;
        const double shift = std::nearbyint((screen.width() - 1024 * factor_) / 2);
        area_ = QRectF(32 * factor_ + shift, 40 * factor_, 640 * factor_, 480 * factor_);
        for (Place& place : places_) {
            if (!decode_)
                place.picture = QImage(place.file);
            for (Object& object : place.objects)
                object.image = decode_ ? QImage() : QImage(object.file);
        }
        showPlace(0);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { showPlace((shown_ + 1) % int(places_.size())); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const Place& place = places_[shown_];
        painter.drawImage(area_, place.picture);
        for (const Object& object : place.objects) {
            const QRectF at(area_.topLeft() + object.at * factor_, QSizeF(object.image.size()) * factor_);
            painter.drawImage(at, object.image);
        }
    }

private:
    void showPlace(int place)
    {
        if (decode_ && !places_.empty()) {
            places_[shown_].picture = QImage();
            places_[place].picture = QImage(places_[place].file);
        }
        shown_ = place;
        update(changedRect());
    }

    // What a change repaints: the area and every object of every place.
    QRect changedRect() const
    {
        QRectF changed = area_;
        for (const Place& place : places_)
            for (const Object& object : place.objects)
                changed |= QRectF(area_.topLeft() + object.at * factor_, QSizeF(object.image.size()) * factor_);
        return changed.toAlignedRect();
    }

    std::vector<Place> places_;
    bool decode_;
    double factor_ = 1;
    QRectF area_;
    int shown_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    std::vector<Place> places = readLayout(QString::fromLocal8Bit(argv[1]));
    if (places.empty())
        return 2;
    PlacesWindow window(std::move(places), QByteArray(argv[2]) == "decode");
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return app.exec();
}
