#pragma once
// The two rules of the Text Paragraphs sheet that stand alone.
#include <QLocale>
#include <QString>

// A paragraph's label: its point size with one decimal digit, in the decimal separator
// of the user's number format (LC_NUMERIC), and " point": "7.5 point", "10.0 point".
QString ParagraphLabel(float points, const QLocale& numbers = QLocale::system());

// A paragraph's character height in printer pixels: points x ppiY / 72, halves going up,
// so a half size prints at the size its label names (7.5 points at 300: 31 pixels).
int ParagraphCharHeight(float points, int ppiY);
