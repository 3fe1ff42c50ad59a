#include "setupsheet.h"

#include "atomicsave.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "graphic.h"
#include "orientedpicture.h"

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>

namespace {

// Lengths on the page, in inches.
constexpr qreal HEADER_HEIGHT = 0.5;
constexpr qreal DATE_HEIGHT = 0.3;
constexpr qreal GAP = 0.25;
constexpr qreal ROW_HEIGHT = 0.9;    // at least: title, value and hint line
constexpr qreal PHOTO_SHARE = 0.45;  // at most this share of the page's height
constexpr qreal TEXT_SHARE = 0.55;   // width of the text column
constexpr qreal PAGE_MARGIN_PT = 36; // PDF margins: half an inch, 150 dots at 300 dpi
constexpr int SCREEN_DPI = 96;       // the resolution the widgets' geometry is given in

int Inches(qreal inches, int dpi)
{
    return qRound(inches * dpi);
}

QFont SheetFont(int points, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The size the widget shows on screen; a picture about to exchange its width and
// height counts with the exchanged size.
QRect ShownGeometry(const QWidget *widget)
{
    if (auto *picture = qobject_cast<const TOrientedPicture *>(widget))
        return QRect(widget->pos(), picture->OrientedSize());
    return widget->geometry();
}

void PaintPhoto(QPainter &painter, TBoardImage &board, const QRect &photo)
{
    TGraphic *graphic = board.Picture().Graphic();
    if (!graphic || graphic->Empty() || board.width() <= 0 || board.height() <= 0)
        return;
    const qreal k = qreal(photo.width()) / board.width();
    auto toPage = [&](const QRect &r) {
        return QRectF(photo.x() + r.x() * k, photo.y() + r.y() * k, r.width() * k, r.height() * k);
    };
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setClipRect(photo);
    graphic->Draw(painter, toPage(board.PictureRect()).toRect());
    // The rings as the card shows them when nothing is lit.
    for (TBoardHighlight *highlight :
         board.findChildren<TBoardHighlight *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (highlight->isHidden())
            continue;
        if (!highlight->ImagesReady())
            highlight->PrepareImages();
        if (!highlight->NormalImage().isNull())
            painter.drawImage(toPage(highlight->geometry()), highlight->NormalImage());
    }
    painter.restore();
}

// The label's font at the pixel size it has on screen. A font given in points would
// be sized for the page's resolution first and then scaled once more with the
// picture: the letters would come out several times too large, cut to slivers by
// the label's box.
QFont ScreenPixelFont(const QLabel &label)
{
    QFont font = label.font();
    font.setPixelSize(QFontInfo(label.font()).pixelSize());
    return font;
}

void PaintLabel(QPainter &painter, const QLabel &label, QPointF topLeft, qreal scale)
{
    painter.save();
    painter.translate(topLeft);
    painter.scale(scale, scale);
    painter.setFont(ScreenPixelFont(label));
    painter.setPen(label.palette().color(QPalette::WindowText));
    // Letters measured at the page's resolution may come out a little wider than on
    // screen: they may reach past the label's box rather than lose their edges.
    painter.drawText(QRect(QPoint(0, 0), label.size()), int(label.alignment()) | Qt::TextDontClip,
                     label.text());
    painter.restore();
}

void PaintPicture(QPainter &painter, const QList<QWidget *> &picture, QPoint origin, qreal scale)
{
    const QRect bounds = PictureBounds(picture);
    // On the colour of the panel the picture stands on, as in its popup.
    for (QWidget *widget : picture) {
        if (widget && widget->parentWidget()) {
            painter.fillRect(QRectF(origin, QSizeF(bounds.size()) * scale),
                             widget->parentWidget()->palette().color(QPalette::Window));
            break;
        }
    }
    for (QWidget *widget : picture) {
        if (!widget)
            continue;
        const QPointF at = origin + QPointF(widget->pos() - bounds.topLeft()) * scale;
        if (auto *oriented = qobject_cast<TOrientedPicture *>(widget))
            oriented->PaintScaled(painter, at, scale);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            PaintLabel(painter, *label, at, scale);
    }
}

// The lines of an option's text with their fonts: title, value, steps and hint.
QList<std::pair<QString, QFont>> OptionLines(const TSheetOption &option)
{
    QList<std::pair<QString, QFont>> lines{{option.Title, SheetFont(12, true)},
                                           {option.Value, SheetFont(11)}};
    if (!option.Steps.isEmpty())
        lines.append({option.Steps, SheetFont(11)});
    if (!option.Hint.isEmpty())
        lines.append({option.Hint, SheetFont(10, false, true)});
    return lines;
}

constexpr int TEXT_FLAGS = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The height the option's text takes in a column `width` device units wide at `dpi`.
int OptionTextHeight(const TSheetOption &option, int width, int dpi)
{
    // The fonts are given in points: measured on a surface of the page's resolution.
    QImage surface(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    surface.setDotsPerMeterX(dotsPerMeter);
    surface.setDotsPerMeterY(dotsPerMeter);
    int height = 0;
    for (const auto &[text, font] : OptionLines(option))
        height += QFontMetrics(font, &surface)
                      .boundingRect(QRect(0, 0, width, 1 << 20), TEXT_FLAGS, text)
                      .height() +
                  1;
    return height;
}

void PaintOptionText(QPainter &painter, const TSheetOption &option, const QRect &place)
{
    QRect rest = place;
    painter.save();
    painter.setPen(Qt::black);
    for (const auto &[text, font] : OptionLines(option)) {
        painter.setFont(font);
        QRect used;
        painter.drawText(rest, TEXT_FLAGS, text, &used);
        rest.setTop(used.bottom() + 1);
    }
    painter.restore();
}

} // namespace

QRect PictureBounds(const QList<QWidget *> &picture)
{
    QRect bounds;
    for (const QWidget *widget : picture) {
        if (widget)
            bounds = bounds.united(ShownGeometry(widget));
    }
    return bounds;
}

TSheetLayout SheetLayout(const TSetupSheet &sheet, QSize area, int dpi)
{
    TSheetLayout layout;
    layout.PictureScale = qreal(dpi) / SCREEN_DPI;
    const int width = area.width();
    layout.Header = QRect(0, 0, width, Inches(HEADER_HEIGHT, dpi));
    layout.Date = QRect(0, layout.Header.bottom() + 1, width, Inches(DATE_HEIGHT, dpi));
    int y = layout.Date.bottom() + 1 + Inches(GAP, dpi);

    if (sheet.Board && sheet.Board->width() > 0 && sheet.Board->height() > 0) {
        // The photograph at its screen size on paper, smaller where the page is.
        const QSize board = sheet.Board->size();
        const qreal k = std::min({layout.PictureScale, qreal(width) / board.width(),
                                  area.height() * PHOTO_SHARE / board.height()});
        const QSize photo(qRound(board.width() * k), qRound(board.height() * k));
        layout.Photo = QRect((width - photo.width()) / 2, y, photo.width(), photo.height());
        y = layout.Photo.bottom() + 1 + Inches(GAP, dpi);
    }

    const int textWidth = qRound(width * TEXT_SHARE);
    for (const TSheetOption &option : sheet.Options) {
        TSheetOptionPlace place;
        int height = std::max(Inches(ROW_HEIGHT, dpi), OptionTextHeight(option, textWidth, dpi));
        const QRect bounds = PictureBounds(option.Picture);
        if (!bounds.isEmpty()) {
            const QSize size(qRound(bounds.width() * layout.PictureScale),
                             qRound(bounds.height() * layout.PictureScale));
            place.Picture = QRect(QPoint(textWidth + Inches(GAP, dpi), y), size);
            place.PictureOrigin = place.Picture.topLeft();
            height = std::max(height, size.height());
        }
        place.Text = QRect(0, y, textWidth, height);
        layout.Options.append(place);
        y += height + Inches(GAP, dpi);
    }
    return layout;
}

void PaintSheet(QPainter &painter, const TSetupSheet &sheet, QSize area, int dpi)
{
    const TSheetLayout layout = SheetLayout(sheet, area, dpi);
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(SheetFont(18, true));
    painter.drawText(layout.Header, Qt::AlignHCenter | Qt::AlignTop, sheet.Header);
    painter.setFont(SheetFont(10));
    painter.drawText(layout.Date, Qt::AlignHCenter | Qt::AlignTop, sheet.Date);
    painter.restore();

    if (sheet.Board && !layout.Photo.isEmpty())
        PaintPhoto(painter, *sheet.Board, layout.Photo);

    for (qsizetype i = 0; i < sheet.Options.size(); ++i) {
        const TSheetOption &option = sheet.Options[i];
        const TSheetOptionPlace &place = layout.Options[i];
        PaintOptionText(painter, option, place.Text);
        if (!place.Picture.isEmpty())
            PaintPicture(painter, option.Picture, place.PictureOrigin, layout.PictureScale);
    }
}

QPageSize SheetPageSize(const QLocale &locale, const QPageSize &printerDefault)
{
    if (printerDefault.isValid())
        return printerDefault;
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QPageSize DefaultSheetPageSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return SheetPageSize(QLocale::system(),
                         printer.isNull() ? QPageSize() : printer.defaultPageSize());
}

QPageLayout SheetPageLayout(const QPageSize &pageSize)
{
    return QPageLayout(pageSize, QPageLayout::Portrait,
                       QMarginsF(PAGE_MARGIN_PT, PAGE_MARGIN_PT, PAGE_MARGIN_PT, PAGE_MARGIN_PT),
                       QPageLayout::Point);
}

namespace {

// Draws the sheet as a one-page PDF into memory, on the page that `setUp` gives the
// writer. Returns the reason of a failure, empty on success.
QString RenderSheetPdf(const TSetupSheet &sheet, const std::function<void(QPdfWriter &)> &setUp,
                       QByteArray &pdf)
{
    try {
        QBuffer buffer(&pdf);
        if (!buffer.open(QIODevice::WriteOnly))
            return buffer.errorString();
        QPdfWriter writer(&buffer);
        setUp(writer);
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("The PDF page could not be started");
        const int dpi = writer.resolution();
        PaintSheet(painter, sheet, writer.pageLayout().paintRectPixels(dpi).size(), dpi);
        if (!painter.end() || pdf.isEmpty())
            return QStringLiteral("The PDF page could not be finished");
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    }
    return {};
}

// Draws the sheet into memory as RenderSheetPdf does and writes it to `path` whole
// or not at all. Returns the reason of a failure, empty on success.
QString SaveRenderedPdf(const TSetupSheet &sheet, const QString &path,
                        const std::function<void(QPdfWriter &)> &setUp)
{
    QByteArray pdf;
    const QString error = RenderSheetPdf(sheet, setUp, pdf);
    return error.isEmpty() ? SaveAtomically(path, pdf) : error;
}

} // namespace

QString SaveSheetPdf(const TSetupSheet &sheet, const QString &path, const QPageSize &pageSize)
{
    // Made whole in memory first: Qt's PDF writer does not say when its device takes
    // fewer bytes than it was given, so it never writes to the file itself.
    return SaveRenderedPdf(sheet, path, [&](QPdfWriter &writer) {
        writer.setResolution(SHEET_DPI);
        writer.setPageLayout(SheetPageLayout(pageSize));
        writer.setTitle(sheet.Header);
        writer.setCreator(sheet.Header);
    });
}

QString SheetSaveMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The setup sheet could not be saved as\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

bool PrintsToFile(const QPrinter &printer)
{
    // With a file name, Qt's printing on Linux writes a PDF into that file whatever
    // the output format says (the CUPS engine is a PDF engine).
    return !printer.outputFileName().isEmpty();
}

void PrintSheet(const TSetupSheet &sheet, QPrinter &printer)
{
    if (PrintsToFile(printer)) {
        // The same page as the printer's, saved the way a sheet is saved.
        const QString path = printer.outputFileName();
        const QString error = SaveRenderedPdf(sheet, path, [&](QPdfWriter &writer) {
            writer.setPdfVersion(printer.pdfVersion());
            writer.setResolution(printer.resolution());
            writer.setPageLayout(printer.pageLayout());
            writer.setTitle(printer.docName());
            writer.setCreator(printer.creator());
        });
        if (!error.isEmpty())
            throw std::runtime_error(SheetSaveMessage(path, error).toLocal8Bit().toStdString());
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not be started");
    const int dpi = printer.resolution();
    const QSize area = printer.pageLayout().paintRectPixels(dpi).size();
    PaintSheet(painter, sheet, area, dpi);
    painter.end();
}
