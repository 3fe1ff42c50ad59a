// On a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2 on a 2560 x 2048 Xvfb
// screen) the card photograph, its rings, the switch and the jumpers are drawn at
// device resolution: what reaches the screen is no 96-dpi picture doubled pixel by
// pixel. Crops of what the screen shows are kept in the screenshots folder.

#include "application.h"
#include "template.h"

#include <QDir>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// Share of the 2 x 2 device-pixel blocks of `image` whose four pixels are not all
// the same colour; a picture doubled pixel by pixel has none.
double MixedBlockShare(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int blocks = 0;
    int mixed = 0;
    for (int y = 0; y + 1 < rgb.height(); y += 2) {
        const auto *top = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        const auto *bottom = reinterpret_cast<const QRgb *>(rgb.constScanLine(y + 1));
        for (int x = 0; x + 1 < rgb.width(); x += 2) {
            ++blocks;
            const QRgb p = top[x];
            mixed += top[x + 1] != p || bottom[x] != p || bottom[x + 1] != p;
        }
    }
    return blocks ? double(mixed) / blocks : 0.0;
}

// What the screen shows of `widget`, in device pixels.
QImage ScreenOf(QWidget *widget)
{
    QWidget *window = widget->window();
    const qreal ratio = window->devicePixelRatio();
    const QImage whole = window->screen()->grabWindow(window->winId()).toImage();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return whole.copy(
        QRect(QPointF(at * ratio).toPoint(), QSizeF(widget->size() * ratio).toSize()));
}

void Keep(const QImage &image, const QString &name)
{
    QDir().mkpath(QStringLiteral(GRD_SCREENSHOTS));
    image.save(QStringLiteral(GRD_SCREENSHOTS "/") + name);
}

} // namespace

class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(QTest::qWaitFor([this] { return form.EnableHighlight->ImagesReady(); }));
        QCOMPARE(form.devicePixelRatio(), 2.0);
        QCOMPARE(form.screen()->geometry().size(), QSize(1280, 1024)); // 2560 x 2048 device pixels
    }

    void picturesAreDrawnAtDeviceResolution_data()
    {
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("least");

        // Least shares seen with room to spare: the pictures are mostly flat colour,
        // and only edges, curves and letters break the blocks up.
        QTest::newRow("photograph") << QString() << QStringLiteral("BoardImage1") << 0.5;
        QTest::newRow("base address ring") << QString() << QStringLiteral("BaseHighlight") << 0.5;
        QTest::newRow("address switch")
            << QStringLiteral("BaseHighlight") << QStringLiteral("BaseBA") << 0.02;
        QTest::newRow("interrupt jumpers")
            << QStringLiteral("IRQHighlight0") << QStringLiteral("IRQJumper1") << 0.02;
        QTest::newRow("relay jumper")
            << QStringLiteral("EnableHighlight") << QStringLiteral("EnableJumper") << 0.02;
    }

    void picturesAreDrawnAtDeviceResolution()
    {
        QFETCH(QString, ring);
        QFETCH(QString, picture);
        QFETCH(double, least);

        TPopupForm *popup = nullptr;
        if (!ring.isEmpty()) {
            auto *highlight = form.findChild<TBoardHighlight *>(ring);
            QVERIFY(highlight);
            highlight->MouseEnter(0);
            popup = highlight->Popup();
            QVERIFY(popup);
            QVERIFY(QTest::qWaitForWindowExposed(popup));
        }
        // The interrupt jumpers are made when their panel is first entered.
        if (picture == QLatin1String("IRQJumper1"))
            QVERIFY(QTest::qWaitFor([this] { return form.IRQJumpers[1] != nullptr; }));
        QWidget *widget = picture == QLatin1String("IRQJumper1")
                              ? form.IRQJumpers[1]
                              : form.findChild<QWidget *>(picture);
        if (!widget && popup)
            widget = popup->findChild<QWidget *>(picture);
        QVERIFY(widget);
        // Let the window system take the frame before reading it back.
        QTest::qWait(200);

        const QImage shown = ScreenOf(widget);
        QCOMPARE(shown.size(), widget->size() * 2);
        Keep(shown, QStringLiteral("hidpi-%1.png").arg(picture));
        const double share = MixedBlockShare(shown);
        qInfo("%s: %.3f of the 2 x 2 blocks are mixed", qPrintable(picture), share);
        QVERIFY2(share >= least, qPrintable(QStringLiteral("only %1").arg(share)));

        if (popup) {
            if (picture == QLatin1String("BaseBA"))
                Keep(ScreenOf(popup), QStringLiteral("hidpi-popup-base.png"));
            popup->close();
            QTest::qWait(50);
        }
    }

private:
    TMainForm form;
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hidpi.moc"
