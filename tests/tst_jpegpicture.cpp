// Decoding the card photograph with libjpeg, and refusing damaged data.

#include "jpegpicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtTest>

namespace {

// A missing resource stops the whole run through qFatal, since no test can go on without the
// picture.
QByteArray CardBytes(const QString &name = QStringLiteral(":/card.jpg"))
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s is not in the resources", qPrintable(name));
    return file.readAll();
}

// Offset of the first byte after the first start-of-scan segment.
qsizetype FirstScanData(const QByteArray &jpeg)
{
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    // The segment length is the big-endian 16-bit value after the marker and counts its own two
    // bytes but not the marker. For example, a marker at 1000 with length 12 puts the scan data at
    // 1014.
    const int length = (uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]);
    return sos + 2 + length;
}

} // namespace

class TestJpegPicture : public QObject
{
    Q_OBJECT
private slots:
    void decodesTheCardAsQtsOwnReaderDoes();
    void readsTheHeaderWithoutDecoding();
    void quantisedPathMakesAPaletteThatStaysCloseToTheColours();
    void damagedDataIsRefusedWithTheLibrarysMessage_data();
    void damagedDataIsRefusedWithTheLibrarysMessage();
    void failedDecodeLeavesNoImage();
    void backgroundDecodingGivesTheSamePicture_data();
    void backgroundDecodingGivesTheSamePicture();
    void drawingScalesIntoTheRectangle();
    void denseScreensGetTheDensePicture_data();
    void denseScreensGetTheDensePicture();
    void denseDataOfTheWrongSizeIsRefused();
};

void TestJpegPicture::decodesTheCardAsQtsOwnReaderDoes()
{
    const QByteArray bytes = CardBytes();
    int scans = 0;
    // The scan count is written through the optional pointer.
    const QImage image = DecodeJpeg(bytes, jf24Bit, &scans);
    QCOMPARE(image.size(), QSize(600, 422));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(scans, 10);

    // Qt's reader uses the same library with the same defaults: every pixel agrees.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    const QImage reference = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!reference.isNull());
    // Spot pixels are compared first so that a failure names one colour before the whole-image
    // comparison.
    for (const QPoint p : {QPoint(0, 0), QPoint(599, 421), QPoint(255, 215), QPoint(320, 290),
                           QPoint(100, 300), QPoint(517, 44)})
        QCOMPARE(QColor(image.pixel(p)), QColor(reference.pixel(p)));
    QCOMPARE(image, reference);
}

void TestJpegPicture::readsTheHeaderWithoutDecoding()
{
    TJpegPicture picture;
    // Loading parses only the header: size and progressive mode are known, but nothing is decoded
    // until Decode.
    picture.LoadFromData(CardBytes());
    QCOMPARE(picture.Width(), 600);
    QCOMPARE(picture.Height(), 422);
    QVERIFY(picture.Progressive());
    QVERIFY(!picture.Decoded());
    picture.Decode();
    QVERIFY(picture.Decoded());
    QCOMPARE(picture.ScanCount(), 10);
}

void TestJpegPicture::quantisedPathMakesAPaletteThatStaysCloseToTheColours()
{
    TJpegPicture picture;
    picture.LoadFromData(CardBytes());
    // jf8Bit decodes to an indexed image with a palette built for this picture.
    picture.SetPixelFormat(jf8Bit);
    picture.Decode();
    const QImage indexed = picture.Image();
    QCOMPARE(indexed.format(), QImage::Format_Indexed8);
    QCOMPARE(indexed.size(), QSize(600, 422));
    QVERIFY(picture.HasPalette());
    QVERIFY(picture.PaletteModified());
    QVERIFY(indexed.colorCount() > 16);
    QVERIFY(indexed.colorCount() <= 256);

    // Dithered, so compare averages over blocks rather than single pixels.
    const QImage full = DecodeJpeg(CardBytes(), jf24Bit);
    const QImage fromPalette = indexed.convertToFormat(QImage::Format_RGB32);
    double worst = 0;
    // Only whole 8 x 8 blocks are compared. 600 gives 75 blocks across, and 422 gives 52 rows of
    // blocks, so the last 6 pixel rows are not checked.
    for (int by = 0; by + 8 <= full.height(); by += 8) {
        for (int bx = 0; bx + 8 <= full.width(); bx += 8) {
            double diff[3] = {0, 0, 0};
            for (int y = by; y < by + 8; ++y) {
                for (int x = bx; x < bx + 8; ++x) {
                    const QRgb a = full.pixel(x, y), b = fromPalette.pixel(x, y);
                    diff[0] += qRed(a) - qRed(b);
                    diff[1] += qGreen(a) - qGreen(b);
                    diff[2] += qBlue(a) - qBlue(b);
                }
            }
            for (double d : diff)
                worst = std::max(worst, std::abs(d) / 64);
        }
    }
    QVERIFY2(worst < 24, qPrintable(QString("block colour error %1").arg(worst)));

    // Switching back drops the indexed image and decodes in full colour again.
    picture.SetPixelFormat(jf24Bit);
    // Changing the pixel format drops the decoded image.
    QVERIFY(!picture.Decoded());
    picture.Decode();
    QCOMPARE(picture.Image().format(), QImage::Format_RGB32);
}

void TestJpegPicture::damagedDataIsRefusedWithTheLibrarysMessage_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");

    // Each message is the beginning of the library's own text, and the check compares only that
    // prefix.
    const QByteArray card = CardBytes();
    QTest::newRow("empty") << QByteArray() << "Empty input file";
    // 24 bytes that do not begin with the JPEG start-of-image marker.
    QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000", 24)
                                << "Not a JPEG file";
    // The header is whole, but the data of the first scan is missing.
    QTest::newRow("header only") << card.left(FirstScanData(card)) << "Premature end of JPEG file";
    QTest::newRow("truncated in the middle")
        << card.left(card.size() / 2) << "Premature end of JPEG file";
    QByteArray corrupt = card;
    const qsizetype scan = FirstScanData(card);
    // A stray marker inside the entropy-coded data of the first scan.
    corrupt[scan + 40] = char(0xFF);
    corrupt[scan + 41] = char(0xD4);
    QTest::newRow("corrupt scan") << corrupt << "Corrupt JPEG data";
    QByteArray huge = card;
    // In the progressive start-of-frame segment, the height follows the marker, the length and the
    // precision byte. sof + 5 is therefore the high byte of the height and sof + 7 the high byte
    // of the width.
    const qsizetype sof = card.indexOf(QByteArray("\xFF\xC2", 2));
    huge[sof + 5] = char(0xFF); // height 65 xxx
    huge[sof + 7] = char(0xFF); // width 65 xxx
    QTest::newRow("absurd size") << huge << "JPEG image too large";
}

void TestJpegPicture::damagedDataIsRefusedWithTheLibrarysMessage()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    // Each damaged input must be refused in both pixel formats.
    for (TJpegPixelFormat format : {jf24Bit, jf8Bit}) {
        try {
            DecodeJpeg(data, format);
            QFAIL("damaged data decoded without an error");
        } catch (const EJpegError &error) {
            QVERIFY2(QString::fromLatin1(error.what()).startsWith(message), error.what());
        }
    }
}

// Decoding on another thread: the picture counts as decoded only once Decode takes
// the result, which is what a decoding on the spot gives; an error comes out of
// Decode as it would have; new data or a new pixel format drops the pending result.
void TestJpegPicture::backgroundDecodingGivesTheSamePicture_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("changeFormat");
    QTest::addColumn<bool>("loadOther");
    const QByteArray card = CardBytes();
    QTest::newRow("card") << card << false << false;
    QTest::newRow("pixel format changed meanwhile") << card << true << false;
    QTest::newRow("other data loaded meanwhile") << card << false << true;
    QTest::newRow("truncated") << card.left(card.size() / 2) << false << false;
}

void TestJpegPicture::backgroundDecodingGivesTheSamePicture()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, changeFormat);
    QFETCH(bool, loadOther);
    TJpegPicture picture;
    picture.SetPixelFormat(jf24Bit);
    picture.LoadFromData(data);
    // Decoded stays false until Decode collects the background result.
    picture.DecodeInBackground();
    QVERIFY(!picture.Decoded());
    TJpegPixelFormat format = jf24Bit;
    if (changeFormat) {
        format = jf8Bit;
        // A format change while the decode is pending means the expected picture is the jf8Bit
        // decoding.
        picture.SetPixelFormat(format);
    }
    QByteArray expectedData = data;
    if (loadOther) {
        // A small red JPEG is written into the buffer and loaded over the pending decode. The
        // expected picture is decoded from it.
        QImage small(16, 8, QImage::Format_RGB32);
        small.fill(Qt::red);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(small.save(&buffer, "jpeg"));
        expectedData = buffer.data();
        picture.LoadFromData(expectedData);
    }
    int scans = 0;
    QImage expected;
    try {
        // The expected result comes from a decoding on the spot of the same data and format. If
        // that throws, the background path must throw as well.
        expected = DecodeJpeg(expectedData, format, &scans);
    } catch (const EJpegError &) {
        QVERIFY_THROWS_EXCEPTION(EJpegError, picture.Decode());
        QVERIFY(!picture.Decoded());
        QVERIFY_THROWS_EXCEPTION(EJpegError, picture.Decode()); // and again, not stuck
        return;
    }
    picture.Decode();
    QVERIFY(picture.Decoded());
    QCOMPARE(picture.Image(), expected);
    QCOMPARE(picture.ScanCount(), scans);
}

void TestJpegPicture::failedDecodeLeavesNoImage()
{
    const QByteArray card = CardBytes();
    TJpegPicture picture;
    // The header is whole, so loading succeeds; the scans are not.
    picture.LoadFromData(card.left(card.size() / 2));
    QVERIFY_THROWS_EXCEPTION(EJpegError, picture.Decode());
    QVERIFY(!picture.Decoded());
    QVERIFY(picture.Image().isNull());

    // A failed load keeps what the picture held before.
    TJpegPicture good;
    good.LoadFromData(card);
    // The garbage load throws, and the earlier picture's width and bytes are still there.
    QVERIFY_THROWS_EXCEPTION(EJpegError, good.LoadFromData(QByteArray("garbage")));
    QCOMPARE(good.Width(), 600);
    QCOMPARE(good.Data(), card);
}

void TestJpegPicture::drawingScalesIntoTheRectangle()
{
    TJpegPicture picture;
    picture.LoadFromData(CardBytes());
    // A target of half the picture's size. Draw decodes on demand, and painted corners show the
    // whole rectangle was covered.
    QImage target(300, 211, QImage::Format_RGB32);
    target.fill(Qt::magenta);
    QPainter painter(&target);
    picture.Draw(painter, QRect(0, 0, 300, 211));
    painter.end();
    QVERIFY(picture.Decoded());
    QVERIFY(target.pixel(0, 0) != QColor(Qt::magenta).rgb());
    QVERIFY(target.pixel(299, 210) != QColor(Qt::magenta).rgb());
}

void TestJpegPicture::denseScreensGetTheDensePicture_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("dense");
    QTest::newRow("ratio 1: the ordinary picture") << qreal(1.0) << false;
    QTest::newRow("ratio 2: the dense picture") << qreal(2.0) << true;
    QTest::newRow("ratio 1.5: the dense picture, scaled down") << qreal(1.5) << true;
}

void TestJpegPicture::denseScreensGetTheDensePicture()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, dense);
    TJpegPicture picture;
    picture.LoadFromData(CardBytes());
    picture.LoadDenseFromData(CardBytes(QStringLiteral(":/card@2x.jpg")));
    QCOMPARE(picture.Width(), 600); // the size stays the ordinary picture's

    // The target is sized in device pixels. Ratio 1.5 gives 900 x 633, and ratio 2 gives 1200 x
    // 844.
    QImage target(qCeil(600 * ratio), qCeil(422 * ratio), QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::magenta);
    QPainter painter(&target);
    // The rectangle is in logical pixels: 600 x 422 at every ratio.
    picture.Draw(painter, QRect(0, 0, 600, 422));
    painter.end();
    // When the dense picture is drawn, the ordinary picture is never decoded.
    QCOMPARE(picture.Decoded(), !dense);
    QCOMPARE(picture.DenseImage().devicePixelRatio(), 2.0);
    QCOMPARE(picture.DenseImage().size(), QSize(1200, 844));
    if (ratio == 2.0) {
        // Device pixel for device pixel: exactly the dense picture.
        const QImage expected = picture.DenseImage();
        // At ratio 2 the target's device pixels line up one to one with the dense picture.
        QCOMPARE(target.pixel(700, 500), expected.pixel(700, 500));
        QCOMPARE(target.pixel(1199, 843), expected.pixel(1199, 843));
    }
    QVERIFY(target.pixel(target.width() - 1, target.height() - 1) != QColor(Qt::magenta).rgb());
}

void TestJpegPicture::denseDataOfTheWrongSizeIsRefused()
{
    const QByteArray card = CardBytes();
    TJpegPicture picture;
    picture.LoadFromData(card);
    // The same size, or any size that is no whole multiple of 600 x 422.
    QVERIFY_THROWS_EXCEPTION(EJpegError, picture.LoadDenseFromData(card));
    // The width is twice 600, but 845 is no whole multiple of 422.
    QImage odd(1200, 845, QImage::Format_RGB32);
    odd.fill(Qt::gray);
    QByteArray oddBytes;
    QBuffer buffer(&oddBytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(odd.save(&buffer, "JPG"));
    QVERIFY_THROWS_EXCEPTION(EJpegError, picture.LoadDenseFromData(oddBytes));
    QVERIFY_THROWS_EXCEPTION(EJpegError, picture.LoadDenseFromData(QByteArray("garbage")));
    // None of the three refused loads leaves a dense picture behind.
    QVERIFY(!picture.HasDense());

    // A new ordinary picture drops the dense one that belonged to the old.
    picture.LoadDenseFromData(CardBytes(QStringLiteral(":/card@2x.jpg")));
    QVERIFY(picture.HasDense());
    picture.LoadFromData(card);
    QVERIFY(!picture.HasDense());
}

QTEST_MAIN(TestJpegPicture)
#include "tst_jpegpicture.moc"
