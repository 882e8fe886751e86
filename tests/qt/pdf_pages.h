// Reads a printout in a PDF file as a test checks it: the number of pages,
// each page's text and words, the fonts, and a page rendered as an image,
// through the programs of poppler-utils.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// A word of a page, with its box in points from the page's top left corner:
// the pixels of the page rendered at 72 dpi.
struct PdfWord {
  QRectF box;
  QString text;
};

// False when a program of poppler-utils is missing; the tests then skip.
bool PdfToolsInstalled();

// Each reader fails the running test when its program fails.
int PdfPageCount(const std::string& pdf);
// The size of the first page in points.
QSizeF PdfPageSize(const std::string& pdf);
// The text of every page, laid out as on the page.
QStringList PdfPageTexts(const std::string& pdf);
// The words of one page, counted from 1, in reading order; or of every
// page when `page` is 0.
std::vector<PdfWord> PdfWords(const std::string& pdf, int page = 0);
// The table of the fonts the file uses, as pdffonts lists them.
std::string PdfFonts(const std::string& pdf);
// One page, counted from 1, rendered at 72 dpi, one pixel per point.
QImage RenderPdfPage(const std::string& pdf, int page);
