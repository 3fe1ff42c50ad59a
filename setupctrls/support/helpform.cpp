#include "helpform.h"

#include "anchors.h"
#include "boardhighlight.h"
#include "boardimage.h"
#include "fonts.h"
#include "formlayout.h"
#include "messages.h"
#include "rtfreader.h"
#include "vcl.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QShowEvent>
#include <cmath>

namespace {

const QColor HELP_BACKGROUND(0xDD, 0xDD, 0xDD);
constexpr int HELP_WIDTH = 305;
constexpr int BOTTOM_MARGIN = 8; // below the Start button

// The bytes of an RTF text: ASCII as it stands, anything else as a Unicode escape
// with "?" for readers that do not know escapes.
QByteArray RtfBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            bytes.append(char(c.unicode()));
        else
            bytes.append("\\u" + QByteArray::number(qint16(c.unicode())) + '?');
    }
    return bytes;
}

} // namespace

THelpForm::THelpForm(QWidget *owner, const QString &helpRtf)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Instructions for Settings utility"));

    HelpRich = new QTextEdit(this);
    HelpRich->setObjectName(QStringLiteral("HelpRich"));
    HelpRich->setGeometry(0, 24, HELP_WIDTH, 73);
    HelpRich->setReadOnly(true);
    HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Vcl::SetBackgroundColor(HelpRich, HELP_BACKGROUND);
    QPalette richPalette = HelpRich->palette();
    richPalette.setColor(QPalette::Base, HELP_BACKGROUND);
    HelpRich->setPalette(richPalette);
    ReadRtf(RtfBytes(helpRtf), *HelpRich->document());
    HelpRich->moveCursor(QTextCursor::Start); // the title line shows first

    HelpLabel = new QLabel(QStringLiteral("How to use this program"), this);
    HelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    HelpLabel->setFont(DesignFont(QStringLiteral("Verdana"), 12, true));
    HelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    HelpLabel->setGeometry(0, 0, HELP_WIDTH, HelpLabel->fontMetrics().height());

    StartButton = new QPushButton(QStringLiteral("Start"), this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    StartButton->setGeometry(0, 105, 173, BUTTON_HEIGHT);
    StartButton->setDefault(true);
    StartButton->setAutoDefault(true);
    connect(StartButton, &QPushButton::clicked, this, [this] { StartButtonClick(StartButton); });
    // Enter and Esc both press Start, wherever the focus is.
    ClickOnKeys(StartButton, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                              QKeySequence(Qt::Key_Escape)});
    QWidget::setTabOrder(StartButton, HelpRich);
    StartButton->setFocus();

    resize(HelpRich->width(), height());
    FitToControls(this);
    resize(width(), height() + BOTTOM_MARGIN);

    SetAnchors(HelpRich, AllAnchors);
    StartButton->move((width() - StartButton->width()) / 2, StartButton->y());
    SetAnchors(StartButton, TAnchors(akBottom));
    SetAnchors(HelpLabel, TAnchors(akLeft) | akTop | akRight);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(ScaledClientSize(size(), screen->geometry().size()));

    // Closed, the window is only hidden: it keeps its native window for the next showing.
    Vcl::HideOnClose(this);
}

void THelpForm::StartButtonClick(QObject *)
{
    hide();
    QWidget *main = parentWidget();
    if (auto *window = qobject_cast<QMainWindow *>(main))
        main = window->centralWidget();
    if (!main)
        return;
    for (QObject *child : main->children()) {
        if (auto *board = qobject_cast<TBoardImage *>(child)) {
            TMessageEvent message(WM_STARTTOUR, 0, 0);
            QCoreApplication::sendEvent(board, &message);
            return;
        }
    }
}

QPoint THelpForm::FirstPosition() const
{
    const QWidget *main = parentWidget();
    if (!main)
        return geometry().topLeft();
    // The frame around this window is not known before its first showing; take the
    // one the main window has, which the window manager gives both alike.
    const QRect mainFrame = main->frameGeometry();
    const QMargins frame(main->geometry().left() - mainFrame.left(),
                         main->geometry().top() - mainFrame.top(),
                         mainFrame.right() - main->geometry().right(),
                         mainFrame.bottom() - main->geometry().bottom());
    const QSize outer = size().grownBy(frame);
    const QPoint outerTopLeft(mainFrame.x() + (mainFrame.width() - outer.width()) / 2,
                              mainFrame.y() + (mainFrame.height() - outer.height()) / 2);
    return outerTopLeft + QPoint(frame.left(), frame.top());
}

void THelpForm::showEvent(QShowEvent *event)
{
    if (!FPlaced && !event->spontaneous()) {
        FPlaced = true;
        setGeometry(QRect(FirstPosition(), size()));
    }
    QWidget::showEvent(event);
}

QSize THelpForm::ScaledClientSize(const QSize &client, const QSize &screen)
{
    double f = std::min(screen.height() / 450.0, screen.width() / 800.0);
    if (!(f >= 1.0))
        f = 1.0;
    // Rounding to nearest with halves to even, the default rounding mode.
    return QSize(int(std::nearbyint(client.width() * f)), int(std::nearbyint(client.height() * f)));
}
