// The card photograph against the popups' pictures: a person copies the setting from
// the picture onto the card in hand, so the switch and the jumpers on the photograph
// must read the same way as the pictures do. Both are read by their pixels.

#include "cardlayout.h"
#include "jpegpicture.h"
#include "template.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtTest>

#include <algorithm>

namespace {

QImage Photograph(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeJpeg(file.readAll(), jf24Bit);
}

QRect Scaled(const QRect &r, int k)
{
    return QRect(r.topLeft() * k, r.size() * k);
}

// A group of touching pixels (four neighbours) that a predicate accepts.
struct TBlob
{
    QRect Bounds;
    int Area = 0;
    double Fill() const { return double(Area) / (Bounds.width() * Bounds.height()); }
    QPointF Centre() const { return QRectF(Bounds).center(); }
};

template <typename Accept> QList<TBlob> Blobs(const QImage &image, const QRect &area, Accept accept)
{
    const QRect r = area.intersected(image.rect());
    QList<TBlob> blobs;
    QList<bool> seen(r.width() * r.height(), false);
    auto index = [&](QPoint p) { return (p.y() - r.top()) * r.width() + p.x() - r.left(); };
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (seen[index({x, y})] || !accept(image.pixel(x, y)))
                continue;
            TBlob blob;
            QList<QPoint> todo{{x, y}};
            seen[index({x, y})] = true;
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                ++blob.Area;
                blob.Bounds = blob.Bounds.isNull() ? QRect(p, QSize(1, 1))
                                                   : blob.Bounds.united(QRect(p, QSize(1, 1)));
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (r.contains(q) && !seen[index(q)] && accept(image.pixel(q))) {
                        seen[index(q)] = true;
                        todo.append(q);
                    }
                }
            }
            blobs.append(blob);
        }
    }
    return blobs;
}

bool Bright(QRgb c)
{
    return std::min({qRed(c), qGreen(c), qBlue(c)}) > 150;
}

// An upright switch as a person reads it: the side its "ON" mark is printed on and,
// from the top lever down, whether each lever stands on that side.
struct TSwitchReading
{
    int OnSide = 0; // -1 left, 1 right, 0 not found
    QList<bool> On;
    QString Error;
};

// Reads the switch inside `area`: the levers are the solid bright blocks in a column;
// the "ON" mark is the bright print beside the column that stands by its top levers
// only (the lever numbers beside the other edge run its whole length).
TSwitchReading ReadSwitch(const QImage &image, const QRect &area)
{
    TSwitchReading reading;
    const QList<TBlob> blobs = Blobs(image, area, Bright);
    // Pieces of the outline printed around the switch are thin lines; levers and
    // letters are not.
    auto line = [](const TBlob &b) {
        const int w = b.Bounds.width(), h = b.Bounds.height();
        return std::max(w, h) > 4 * std::min(w, h);
    };
    auto solid = [&](const TBlob &b) { return b.Fill() >= 0.75 && !line(b); };
    int largest = 0;
    for (const TBlob &b : blobs)
        largest = solid(b) ? std::max(largest, b.Area) : largest;
    QList<TBlob> levers, print;
    for (const TBlob &b : blobs) {
        if (solid(b) && b.Area * 5 >= largest * 2)
            levers.append(b);
        else if (!line(b))
            print.append(b);
    }
    if (levers.size() != 7) {
        reading.Error = QStringLiteral("%1 levers found:").arg(levers.size());
        for (const TBlob &b : levers)
            reading.Error += QStringLiteral(" %1x%2 at %3,%4 (%5)")
                                 .arg(b.Bounds.width())
                                 .arg(b.Bounds.height())
                                 .arg(b.Bounds.x())
                                 .arg(b.Bounds.y())
                                 .arg(b.Area);
        return reading;
    }
    std::sort(levers.begin(), levers.end(),
              [](const TBlob &a, const TBlob &b) { return a.Centre().y() < b.Centre().y(); });
    int left = levers[0].Bounds.left(), right = levers[0].Bounds.right();
    double minX = levers[0].Centre().x(), maxX = minX;
    for (const TBlob &b : levers) {
        left = std::min(left, b.Bounds.left());
        right = std::max(right, b.Bounds.right());
        minX = std::min(minX, b.Centre().x());
        maxX = std::max(maxX, b.Centre().x());
    }
    const double upper = levers[2].Centre().y(); // print above this is near the top
    const double lower = levers[4].Centre().y(); // print below this is near the bottom
    QList<int> onSides;
    QString found;
    for (int side : {-1, 1}) {
        int top = 0, bottom = 0;
        for (const TBlob &b : print) {
            const bool beside = side < 0 ? b.Bounds.right() < left : b.Bounds.left() > right;
            if (!beside)
                continue;
            top += b.Centre().y() < upper ? b.Area : 0;
            bottom += b.Centre().y() > lower ? b.Area : 0;
        }
        // Corners of the printed outline may leave a few pixels near the bottom.
        if (top > 0 && bottom * 4 < top)
            onSides << side;
        found += QStringLiteral(" %1: %2 pixels near the top, %3 near the bottom;")
                     .arg(side < 0 ? "left" : "right")
                     .arg(top)
                     .arg(bottom);
    }
    if (onSides.size() != 1) {
        reading.Error = QStringLiteral("no one side for the ON mark:") + found;
        return reading;
    }
    reading.OnSide = onSides.first();
    const double middle = (minX + maxX) / 2;
    for (const TBlob &b : levers)
        reading.On << ((b.Centre().x() > middle) == (reading.OnSide > 0));
    return reading;
}

// A row of three jumper pins as a person reads it: which pins, from the left, sit
// under the cap.
using TCapReading = QList<bool>;

// The photograph: the header and its cap are the dark grey strip across the ring's
// middle; a capped pin shows no gold.
TCapReading ReadPhotographCap(const QImage &image, const QRect &ring)
{
    auto darkGrey = [](QRgb c) {
        return std::max({qRed(c), qGreen(c), qBlue(c)}) < 110 && qAbs(qGreen(c) - qRed(c)) < 30;
    };
    // At the photograph's own size the pin's gold is pale: the colour planes are halved.
    auto gold = [](QRgb c) { return qRed(c) > 110 && qRed(c) - qBlue(c) > 40 && qGreen(c) > 90; };
    const int y = ring.center().y();
    int left = -1, right = -1;
    for (int x = ring.left(); x <= ring.right(); ++x) {
        if (darkGrey(image.pixel(x, y))) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    TCapReading capped;
    if (left < 0)
        return capped;
    const double third = (right - left + 1) / 3.0;
    const QList<TBlob> pins =
        Blobs(image, QRect(left, ring.top(), right - left + 1, ring.height()), gold);
    for (int i = 0; i < 3; ++i) {
        bool shows = false;
        for (const TBlob &pin : pins) {
            const double x = pin.Centre().x() - left;
            shows = shows || (x >= i * third && x < (i + 1) * third);
        }
        capped << !shows;
    }
    return capped;
}

// The popup's picture: the pins show through the cap, which lies around them in its
// own colour.
TCapReading ReadPictureCap(const QImage &image, QRgb pinColour, QRgb capColour)
{
    QList<TBlob> pins = Blobs(image, image.rect(), [pinColour](QRgb c) { return c == pinColour; });
    std::sort(pins.begin(), pins.end(),
              [](const TBlob &a, const TBlob &b) { return a.Centre().x() < b.Centre().x(); });
    TCapReading capped;
    for (const TBlob &pin : pins) {
        const QPoint above(pin.Bounds.center().x(), pin.Bounds.top() - 2);
        capped << (image.rect().contains(above) && image.pixel(above) == capColour);
    }
    return capped;
}

} // namespace

class TestCardPhoto : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void switchReadsLikeThePicture_data();
    void switchReadsLikeThePicture();
    void relayCapSitsLikeThePicture_data();
    void relayCapSitsLikeThePicture();

private:
    QWidget *Open(TBoardHighlight *highlight);
    std::unique_ptr<TMainForm> form;
};

void TestCardPhoto::init()
{
    form = std::make_unique<TMainForm>();
    form->IoPortsPath = form->InterruptsPath = QStringLiteral("/nonexistent");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestCardPhoto::cleanup()
{
    form.reset();
}

QWidget *TestCardPhoto::Open(TBoardHighlight *highlight)
{
    highlight->MenuItemClick(highlight);
    QWidget *panel = highlight->RadioPanel();
    if (!QTest::qWaitFor([panel] { return panel->isVisible() && panel->window() != nullptr; }))
        return nullptr;
    QCoreApplication::processEvents();
    return panel->window();
}

void TestCardPhoto::switchReadsLikeThePicture_data()
{
    QTest::addColumn<QString>("photograph");
    QTest::addColumn<int>("scale");
    QTest::newRow("photograph") << ":/card.jpg" << 1;
    QTest::newRow("photograph for dense screens") << ":/card@2x.jpg" << 2;
}

void TestCardPhoto::switchReadsLikeThePicture()
{
    QFETCH(QString, photograph);
    QFETCH(int, scale);
    QVERIFY(Open(form->BaseHighlight));
    QCOMPARE(form->BaseBA->BaseAddressStr(), QString("200")); // the start value
    const QImage picture = form->BaseBA->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The reading of the picture is what the switch holds: A3 at the top, only A9 OFF.
    const TSwitchReading shown = ReadSwitch(picture, picture.rect());
    QVERIFY2(shown.Error.isEmpty(), qPrintable(shown.Error));
    QList<bool> expected;
    for (int bit = 3; bit <= 9; ++bit)
        expected << form->BaseBA->SwitchIsOn(bit);
    QCOMPARE(shown.On, expected);
    QCOMPARE(shown.OnSide, 1);

    const QImage card = Photograph(photograph);
    QVERIFY(!card.isNull());
    const TSwitchReading photo = ReadSwitch(card, Scaled(CardLayout::BASE_RING, scale));
    QVERIFY2(photo.Error.isEmpty(), qPrintable(photo.Error));
    QCOMPARE(photo.OnSide, shown.OnSide);
    QCOMPARE(photo.On, shown.On);

    if (scale == 2) {
        // For a person to look at: the switch on the photograph beside the picture.
        const QRect ring = Scaled(CardLayout::BASE_RING, scale);
        QImage side(ring.width() + picture.width() * 2 + 10, std::max(ring.height(), 204),
                    QImage::Format_RGB32);
        side.fill(Qt::white);
        QPainter painter(&side);
        painter.drawImage(0, 0, card.copy(ring));
        painter.drawImage(QRect(ring.width() + 10, 0, picture.width() * 2, picture.height() * 2),
                          picture);
        painter.end();
        QVERIFY(QDir().mkpath(QStringLiteral(GRD_SCREENSHOTS)));
        QVERIFY(side.save(QStringLiteral(GRD_SCREENSHOTS "/photo-switch-beside-picture.png")));
    }
}

void TestCardPhoto::relayCapSitsLikeThePicture_data()
{
    QTest::addColumn<QString>("photograph");
    QTest::addColumn<int>("scale");
    QTest::newRow("photograph") << ":/card.jpg" << 1;
    QTest::newRow("photograph for dense screens") << ":/card@2x.jpg" << 2;
}

void TestCardPhoto::relayCapSitsLikeThePicture()
{
    QFETCH(QString, photograph);
    QFETCH(int, scale);
    QVERIFY(Open(form->EnableHighlight));
    QCOMPARE(form->EnableJumper->JumperState(), jsLeft); // the start value
    const QImage picture =
        form->EnableJumper->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TCapReading shown = ReadPictureCap(picture, form->EnableJumper->PinColor().rgb(),
                                             form->EnableJumper->JumperColor().rgb());
    QCOMPARE(shown, (TCapReading{true, true, false}));

    const QImage card = Photograph(photograph);
    QVERIFY(!card.isNull());
    QCOMPARE(ReadPhotographCap(card, Scaled(CardLayout::RELAY_RING, scale)), shown);
}

GRD_TEST_MAIN(TestCardPhoto)

#include "tst_cardphoto.moc"
