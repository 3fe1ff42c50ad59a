#pragma once
// A one-page record of a card's settings to take to the bench: the header line,
// the date, the card photograph with its rings, and for each option its title, its
// value as text and its picture, drawn at the page's own resolution. Saved as PDF
// or printed.

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>

#include <memory>

class QLocale;
class QPainter;
class QPrinter;
class QWidget;
class TBoardImage;

// One option on the sheet.
struct TSheetOption
{
    QString Title; // the option's menu caption without its ampersand
    QString Value; // the chosen value as text
    QString Steps; // what to do on the card, in words; empty for nothing
    QString Hint;  // a line shown after the steps; empty for none
    // Pictures (switch, jumpers) and labels of one panel, drawn where they stand
    // relative to each other; empty for no picture.
    QList<QWidget *> Picture;
};

struct TSetupSheet
{
    QString Header;
    QString Date;
    TBoardImage *Board = nullptr; // the photograph and its rings; none leaves it out
    QList<TSheetOption> Options;
    // Holds the widgets that the options' pictures are made of, when the sheet made
    // them itself.
    std::shared_ptr<QWidget> PictureHost;
};

// Where the parts of the sheet go, in device units from the top-left corner of the
// printable area.
struct TSheetOptionPlace
{
    QRect Text;
    QRect Picture;        // empty when the option has no picture
    QPoint PictureOrigin; // where the picture's bounding box's top-left corner goes
};

struct TSheetLayout
{
    qreal PictureScale = 1; // device units per screen pixel (96 per inch)
    QRect Header;
    QRect Date;
    QRect Photo;
    QList<TSheetOptionPlace> Options;
};

// The resolution sheets are saved at, in dots per inch.
constexpr int SHEET_DPI = 300;

// The bounding box of an option's picture widgets in their parent's coordinates,
// at screen pixels.
QRect PictureBounds(const QList<QWidget *> &picture);

// The page of `sheet` on a printable area of `area` device units at `dpi`.
TSheetLayout SheetLayout(const TSetupSheet &sheet, QSize area, int dpi);

// Paints the sheet on a printable area of `area` device units at `dpi`.
void PaintSheet(QPainter &painter, const TSetupSheet &sheet, QSize area, int dpi);

// The page size of a sheet: the default printer's when there is one, else A4, or
// Letter where the locale measures in US units.
QPageSize SheetPageSize(const QLocale &locale, const QPageSize &printerDefault);
QPageSize DefaultSheetPageSize();

// The page of a saved sheet: `pageSize`, upright, with half-inch margins (whole
// dots at SHEET_DPI, so that the drawing's pixels stay on the page's pixels).
QPageLayout SheetPageLayout(const QPageSize &pageSize);

// Writes the sheet as a one-page PDF to `path`: made in memory, then written to a
// temporary file in the same folder with every byte checked and synced, and renamed
// into place only then, so that a failure leaves neither a half file nor a damaged
// older one. Returns the reason of a failure, empty on success.
QString SaveSheetPdf(const TSetupSheet &sheet, const QString &path, const QPageSize &pageSize);

// The message that says a sheet could not be saved at `path`, and why.
QString SheetSaveMessage(const QString &path, const QString &reason);

// Whether `printer` prints into a file (the print dialog's "Print to File") rather
// than on paper.
bool PrintsToFile(const QPrinter &printer);

// Prints the sheet on `printer`, set up by the caller. Printing into a file saves
// the printer's page as SaveSheetPdf saves a sheet. Throws std::runtime_error when
// the printer cannot start, or with SheetSaveMessage when the file is not saved.
void PrintSheet(const TSetupSheet &sheet, QPrinter &printer);
