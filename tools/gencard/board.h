#pragma once
// The printed circuit board, its copper, its edge connector and the mounting bracket.

#include <QPainter>

// One 0.1 inch pitch (2.54 mm) is 8 px on this drawing.
inline constexpr double PITCH = 8;

// Mounting bracket on the right, seen edge-on, with its top tab bent outwards.
inline constexpr double BRACKET_LEFT = 553;
inline constexpr double BRACKET_RIGHT = 571;
inline constexpr double BRACKET_TOP = 5;
inline constexpr double BRACKET_BOTTOM = 396; // the tongue below it reaches into the slot
inline constexpr double BRACKET_TAB_RIGHT = 597;
inline constexpr double BRACKET_TAB_HEIGHT = 15;

void drawBackdrop(QPainter &p);
void drawBoard(QPainter &p);
void drawTraces(QPainter &p);
void drawEdgeConnector(QPainter &p);
void drawBracket(QPainter &p);
