// The board image panel: where it draws its picture, how it sizes and centres
// itself, and what it remembers of its first paint.

#include "boardimage.h"
#include "messages.h"

#include <QPainter>
#include <QtTest>

namespace {

// Builds a bitmap graphic of exactly w by h pixels in one colour, so each test controls the
// picture's size and opacity.
std::unique_ptr<TGraphic> Solid(int w, int h, QColor color = Qt::darkGreen)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return std::make_unique<TBitmapGraphic>(image);
}

// A graphic whose Draw always throws, used to check that the panel's Drawing flag is reset when
// painting fails partway.
class TThrowingGraphic : public TBitmapGraphic
{
public:
    using TBitmapGraphic::TBitmapGraphic;
    void Draw(QPainter &, const QRect &) override { throw std::runtime_error("cannot draw"); }
};

// Paints the panel once, into an image, through Qt's ordinary paint path.
void PaintOnce(QWidget &widget)
{
    // A zero width or height would give a null QImage, so each side is at least one pixel and
    // render still runs the paint event.
    QImage target(std::max(1, widget.width()), std::max(1, widget.height()), QImage::Format_RGB32);
    // Centring on the parent, design-mode height scaling and recording the design position all
    // happen in paint, so tests call this before checking them.
    widget.render(&target);
}

} // namespace

class TestBoardImage : public QObject
{
    Q_OBJECT
private slots:
    void newPanelDefaults();
    void pictureRect_data();
    void pictureRect();
    void autoSizeTakesThePicturesSize();
    void emptyPictureChangesNothingButOpacity();
    void opaqueOnlyWhenThePictureCoversThePanel();
    void sameValueRequestsNoRepaint();
    void centresOnTheParentAtEveryPaint();
    void designPositionIsTakenAtTheFirstPaintOnly();
    void designModeScalesHeightWithHalvesToEven_data();
    void designModeScalesHeightWithHalvesToEven();
    void canAutoSizeFollowsTheAlignment_data();
    void canAutoSizeFollowsTheAlignment();
    void drawingFlagIsRestoredWhenDrawingFails();
    void startTourWithoutFirstIsIgnored();
    void assigningAPictureCopiesIt();
};

void TestBoardImage::newPanelDefaults()
{
    TBoardImage panel;
    // A new panel is 105 by 105, auto-sizes, scales and centres on its form, and has no picture.
    QCOMPARE(panel.size(), QSize(105, 105));
    QVERIFY(panel.AutoSize());
    QVERIFY(panel.Scale());
    QVERIFY(panel.CenterOnForm());
    QVERIFY(!panel.Stretch());
    QVERIFY(!panel.Center());
    QVERIFY(!panel.Transparent());
    QVERIFY(!panel.Menu());
    QVERIFY(!panel.First());
    QVERIFY(!panel.Picture().Graphic());
}

void TestBoardImage::pictureRect_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");

    // The panel is 103 x 97 in every row.
    QTest::newRow("stretch fills the panel")
        << true << false << QSize(40, 30) << QRect(0, 0, 103, 97);
    // Stretch is checked first, so center has no effect while stretch is on.
    QTest::newRow("stretch wins over center")
        << true << true << QSize(40, 30) << QRect(0, 0, 103, 97);
    QTest::newRow("natural size at the origin")
        << false << false << QSize(40, 30) << QRect(0, 0, 40, 30);
    // Centred offsets are (panel - picture) / 2 per axis: (103 - 100) / 2 = 1 and (97 - 94) / 2 =
    // 1.
    QTest::newRow("centred, difference +3 gives 1")
        << false << true << QSize(100, 94) << QRect(1, 1, 100, 94);
    // Integer division truncates toward zero: (103 - 106) / 2 = -1.5 gives -1, not -2.
    QTest::newRow("centred, difference -3 gives -1")
        << false << true << QSize(106, 100) << QRect(-1, -1, 106, 100);
    // (103 - 200) / 2 = -48.5 gives -48; (97 - 150) / 2 = -26.5 gives -26.
    QTest::newRow("centred, larger picture")
        << false << true << QSize(200, 150) << QRect(-48, -26, 200, 150);
}

void TestBoardImage::pictureRect()
{
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);

    TBoardImage panel;
    // With AutoSize on, setting the picture would resize the panel to the picture and every row
    // would match trivially.
    panel.SetAutoSize(false);
    panel.resize(103, 97);
    panel.Picture().SetGraphic(Solid(picture.width(), picture.height()));
    panel.SetStretch(stretch);
    panel.SetCenter(center);
    QCOMPARE(panel.PictureRect(), expected);
}

void TestBoardImage::autoSizeTakesThePicturesSize()
{
    TBoardImage panel;
    panel.move(7, 9);
    panel.Picture().SetGraphic(Solid(120, 80));
    // AutoSize keeps the position and takes only the picture's size.
    QCOMPARE(panel.geometry(), QRect(7, 9, 120, 80));

    TBoardImage fixed;
    fixed.SetAutoSize(false);
    fixed.setGeometry(166, 122, 600, 422);
    fixed.Picture().SetGraphic(Solid(120, 80));
    QCOMPARE(fixed.geometry(), QRect(166, 122, 600, 422));
}

void TestBoardImage::emptyPictureChangesNothingButOpacity()
{
    TBoardImage panel;
    panel.SetAutoSize(false);
    panel.SetStretch(true);
    panel.setGeometry(3, 4, 50, 60);
    panel.Picture().SetGraphic(Solid(50, 60));
    // A stretched picture fills the panel, so the widget is marked as painting every pixel itself.
    QVERIFY(panel.testAttribute(Qt::WA_OpaquePaintEvent));

    panel.SetAutoSize(true);
    panel.setGeometry(3, 4, 70, 20);
    panel.Picture().SetGraphic(nullptr);
    // Clearing the picture leaves the geometry alone even with AutoSize on.
    QCOMPARE(panel.geometry(), QRect(3, 4, 70, 20));
    QVERIFY(!panel.testAttribute(Qt::WA_OpaquePaintEvent));

    // The aspect ratio kept from the last real picture (60 / 50) still scales the
    // height in design mode.
    Vcl::SetDesignMode(&panel, true);
    panel.SetAutoSize(false);
    panel.resize(100, 10);
    PaintOnce(panel);
    // Height is width times the kept ratio: 100 * 60 / 50 = 120.
    QCOMPARE(panel.height(), 120);
}

void TestBoardImage::opaqueOnlyWhenThePictureCoversThePanel()
{
    TBoardImage panel;
    panel.SetAutoSize(false);
    panel.resize(100, 100);
    panel.Picture().SetGraphic(Solid(50, 50));
    // A 50 by 50 picture at the origin leaves most of the 100 by 100 panel unpainted, so it is not
    // opaque.
    QVERIFY(!panel.testAttribute(Qt::WA_OpaquePaintEvent));
    panel.SetStretch(true);
    QVERIFY(panel.testAttribute(Qt::WA_OpaquePaintEvent));
    panel.SetTransparent(true);
    // SetTransparent is passed on to the current graphic, and a transparent graphic never makes
    // the panel opaque.
    QVERIFY(panel.Picture().Graphic()->Transparent());
    QVERIFY(!panel.testAttribute(Qt::WA_OpaquePaintEvent));
}

void TestBoardImage::sameValueRequestsNoRepaint()
{
    TBoardImage panel;
    // The values set below are the defaults, so none of them may request a repaint; only a real
    // change counts one.
    const int before = panel.UpdateRequests();
    panel.SetStretch(false);
    panel.SetCenter(false);
    panel.SetScale(true);
    panel.SetTransparent(false);
    QCOMPARE(panel.UpdateRequests(), before);
    panel.SetStretch(true);
    QCOMPARE(panel.UpdateRequests(), before + 1);
}

void TestBoardImage::centresOnTheParentAtEveryPaint()
{
    QWidget parent;
    parent.resize(300, 200);
    auto *panel = new TBoardImage(&parent);
    panel->SetAutoSize(false);
    panel->setGeometry(10, 10, 100, 50);
    PaintOnce(*panel);
    // (300 - 100) / 2 = 100 and (200 - 50) / 2 = 75.
    QCOMPARE(panel->pos(), QPoint(100, 75));

    // Larger than its parent: negative Left and Top.
    panel->resize(603, 421);
    PaintOnce(*panel);
    // (300 - 603) / 2 = -151.5 gives -151; (200 - 421) / 2 = -110.5 gives -110.
    QCOMPARE(panel->pos(), QPoint(-151, -110));

    // It follows the parent only when it paints.
    parent.resize(400, 300);
    // Resizing the parent alone does not move the panel.
    QCOMPARE(panel->pos(), QPoint(-151, -110));
    PaintOnce(*panel);
    // (400 - 603) / 2 = -101.5 gives -101; (300 - 421) / 2 = -60.5 gives -60.
    QCOMPARE(panel->pos(), QPoint(-101, -60));

    panel->SetCenterOnForm(false);
    panel->move(5, 6);
    PaintOnce(*panel);
    // With CenterOnForm off, paint leaves the position wherever it was moved.
    QCOMPARE(panel->pos(), QPoint(5, 6));
}

void TestBoardImage::designPositionIsTakenAtTheFirstPaintOnly()
{
    QWidget parent;
    parent.resize(800, 600);
    auto *panel = new TBoardImage(&parent);
    panel->SetAutoSize(false);
    panel->setGeometry(166, 122, 600, 422);
    PaintOnce(*panel);
    // The position before centring is saved as the design position on the first paint.
    QCOMPARE(panel->DesignLeft(), 166);
    QCOMPARE(panel->DesignTop(), 122);
    // (800 - 600) / 2 = 100 and (600 - 422) / 2 = 89.
    QCOMPARE(panel->pos(), QPoint(100, 89));

    panel->move(1, 2);
    PaintOnce(*panel);
    // Later paints never overwrite the saved design position.
    QCOMPARE(panel->DesignLeft(), 166);
    QCOMPARE(panel->DesignTop(), 122);
}

void TestBoardImage::designModeScalesHeightWithHalvesToEven_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Picture 200 x 100: the height is half the width.
    QTest::newRow("50.5 rounds down to even") << 101 << 50;
    // 51.5 rounds half to even, giving 52.
    QTest::newRow("51.5 rounds up to even") << 103 << 52;
    QTest::newRow("exact") << 120 << 60;
}

void TestBoardImage::designModeScalesHeightWithHalvesToEven()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QWidget form;
    // Design mode is set on the form, and the child panel acts as designing too.
    Vcl::SetDesignMode(&form, true);
    auto *panel = new TBoardImage(&form);
    panel->Picture().SetGraphic(Solid(200, 100));
    panel->SetAutoSize(false);
    // The height of 7 is thrown away; the paint replaces it with width times the picture's ratio.
    panel->setGeometry(20, 30, width, 7);
    PaintOnce(*panel);
    QCOMPARE(panel->size(), QSize(width, height));
    // Design mode does not centre the panel.
    QCOMPARE(panel->pos(), QPoint(20, 30));
}

void TestBoardImage::canAutoSizeFollowsTheAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("designing");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("expected");

    // CanAutoSize takes the picture's size only along the free axes: left and right alignment
    // change the width, top and bottom the height, client neither.
    QTest::newRow("none: both") << int(alNone) << false << QSize(40, 30) << QSize(40, 30);
    QTest::newRow("left: width") << int(alLeft) << false << QSize(40, 30) << QSize(40, 99);
    QTest::newRow("right: width") << int(alRight) << false << QSize(40, 30) << QSize(40, 99);
    QTest::newRow("top: height") << int(alTop) << false << QSize(40, 30) << QSize(77, 30);
    QTest::newRow("bottom: height") << int(alBottom) << false << QSize(40, 30) << QSize(77, 30);
    QTest::newRow("client: neither") << int(alClient) << false << QSize(40, 30) << QSize(77, 99);
    // While designing with no picture, the proposed 77 by 99 is kept.
    QTest::newRow("designing without picture")
        << int(alNone) << true << QSize(0, 0) << QSize(77, 99);
    // At run time with no picture, the proposed size becomes 0 by 0.
    QTest::newRow("running without picture") << int(alNone) << false << QSize(0, 0) << QSize(0, 0);
}

void TestBoardImage::canAutoSizeFollowsTheAlignment()
{
    QFETCH(int, align);
    QFETCH(bool, designing);
    QFETCH(QSize, picture);
    QFETCH(QSize, expected);
    TBoardImage panel;
    panel.SetAutoSize(false);
    Vcl::SetDesignMode(&panel, designing);
    panel.SetAlign(TAlign(align));
    if (!picture.isEmpty())
        panel.Picture().SetGraphic(Solid(picture.width(), picture.height()));
    int w = 77, h = 99;
    // CanAutoSize returns true in every row; only the adjusted size differs.
    QVERIFY(panel.CanAutoSize(w, h));
    QCOMPARE(QSize(w, h), expected);
}

void TestBoardImage::drawingFlagIsRestoredWhenDrawingFails()
{
    TBoardImage panel;
    // The panel has no parent and centring is off, so the paint reaches Draw, whose exception must
    // leave render and still leave Drawing false.
    panel.SetCenterOnForm(false);
    panel.Picture().SetGraphic(
        std::make_unique<TThrowingGraphic>(QImage(10, 10, QImage::Format_RGB32)));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, PaintOnce(panel));
    QVERIFY(!panel.Drawing());
}

void TestBoardImage::startTourWithoutFirstIsIgnored()
{
    TBoardImage panel;
    TMessageEvent message(WM_STARTTOUR);
    // With First false, the start-tour message is still accepted by the panel's event handling.
    QVERIFY(QCoreApplication::sendEvent(&panel, &message));
}

void TestBoardImage::assigningAPictureCopiesIt()
{
    TPicture source;
    source.SetGraphic(Solid(30, 20));
    TBoardImage panel;
    panel.SetPicture(source);
    // SetPicture copied the graphic, so replacing the source's graphic leaves the panel's picture
    // and size at 30 by 20.
    source.SetGraphic(Solid(5, 5));
    QCOMPARE(panel.Picture().Width(), 30);
    QCOMPARE(panel.size(), QSize(30, 20));
}

// Creates the application object, runs every private slot in order, and returns the failure count
// from main.
QTEST_MAIN(TestBoardImage)
#include "tst_boardimage.moc"
