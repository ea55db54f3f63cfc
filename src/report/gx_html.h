#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// A report as one HTML page of absolutely placed texts, written line by line in the ANSI code page
// with CR LF: GxHtmlFrame(0), a GxHtmlStyle per text style, GxHtmlFrame(1, title), a GxHtmlSpan
// per text, GxHtmlFrame(2). Texts and the title are written with "&", "<", ">" and the double
// quote as entities (and characters the code page lacks as numeric ones), so that a text shows as
// itself and never as markup.

// The number of the page's file: the open one when reuse is set, else a new temporary file
// (GxTempFileName), replacing whatever it held. 0 when no file could be opened.
int GxHtmlOpen();
// Makes GxHtmlOpen hand out the open file instead of a new one.
void setHtmlReuse(bool reuse);
// The name of the page's file, as GxTempFileName gave it.
QString htmlFileName();

// Part 0: the page's start up to the style rules; 1: the rules' end, the title and the body's
// start; 2: the page's end. Any other part writes nothing.
void GxHtmlFrame(short part, const QString& title = {});
// A style rule "#id" of a font (size in points) and the text and background colours (hex texts).
void GxHtmlStyle(const QString& id, const QString& fontName, float size, bool bold, bool italic,
                 bool underline, bool strikeOut, const QString& textColour,
                 const QString& backgroundColour);
// A text at left, vertical offset + top (pixels), in the style id, framed when borderWidth > 0.
// The arguments the page has no use for are kept in their places for the callers.
void GxHtmlSpan(const QVariant& unused1, const QString& id, double verticalOffset,
                const QVariant& unused4, const QString& text, const QVariant& unused6, double left,
                double top, const QVariant& unused9, const QVariant& unused10,
                const QVariant& unused11, short borderWidth);
// One line, CR LF ended, to the page's file.
void GxHtmlWrite(const QString& text);
void GxHtmlClose();

// A text with the characters that HTML reads as markup written as entities.
QString htmlEscaped(const QString& text);

}  // namespace nuvrel
