// layoutsh: writes the card's layout (card/cardlayout.h) as shell variables, so that
// the real-window scripts use the very numbers the program uses. Usage:
// layoutsh OUTPUT.sh

#include "cardlayout.h"

#include <QFile>
#include <QRect>
#include <QTextStream>

#include <cstdio>

namespace {

QString Quad(const QRect &r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.sh\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "layoutsh: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "# The card's layout, written from card/cardlayout.h at build time: do not edit.\n"
           "# Rectangles are \"left top width height\" in logical pixels.\n\n"
           "# The card photograph on the main window's client area.\n"
        << "LAYOUT_BOARD=\"" << Quad(CardLayout::BOARD) << "\"\n\n"
        << "# Rings on the board: name, left, top, width, height (board coordinates).\n"
           "LAYOUT_RINGS=(\n"
        << "  \"BaseHighlight " << Quad(CardLayout::BASE_RING) << "\"\n"
        << "  \"IRQHighlight0 " << Quad(CardLayout::IRQ_LOW_RING) << "\"\n"
        << "  \"IRQHighlight1 " << Quad(CardLayout::IRQ_HIGH_RING) << "\"\n"
        << "  \"EnableHighlight " << Quad(CardLayout::RELAY_RING) << "\"\n"
        << ")\n\n"
        << "# Controls on the option panels (panel coordinates).\n"
        << "LAYOUT_RELAY_JUMPER=\"" << Quad(CardLayout::RELAY_JUMPER) << "\"\n"
        << "LAYOUT_BASE_EDIT=\"" << Quad(CardLayout::BASE_EDIT) << "\"\n"
        << "LAYOUT_BASE_FEEDBACK=\"" << Quad(CardLayout::BASE_FEEDBACK) << "\"\n"
        << "LAYOUT_BASE_SWITCH=\"" << Quad(CardLayout::BASE_SWITCH) << "\"\n"
        << "LAYOUT_IRQ_BOX=\"" << Quad(CardLayout::IRQ_BOX) << "\"\n\n"
        << "# Interrupt jumper k (1 to " << CardLayout::IRQ_JUMPER_COUNT
        << ") on the interrupt panel; entry 0 is empty.\n"
        << "LAYOUT_IRQ_JUMPERS=(\"\"";
    for (int tag = 1; tag <= CardLayout::IRQ_JUMPER_COUNT; ++tag)
        out << " \"" << Quad(CardLayout::IrqJumper(tag)) << "\"";
    out << ")\n";
    out.flush();
    return file.error() == QFile::NoError ? 0 : 1;
}
