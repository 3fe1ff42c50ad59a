#pragma once
// Every part on the board: the chips, the relay and its connector, the small components, the
// maker's printing, and the parts a person sets.

#include <QPainter>

void drawParts(QPainter &p);
