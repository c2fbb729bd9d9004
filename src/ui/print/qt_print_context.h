#pragma once

#include "core/print_context.h"

#include <QFont>
#include <QString>

class QPainter;
class QPrinter;

namespace rlx::ui {

// The pages of one printout on a printer (or a PDF file), in the printer's device units. Every page
// starts with the banner: what is printed on the left and the page number on the right. Pages outside
// the range the user chose are laid out as the others but not printed.
class CQtPrintContext final : public CPrintContext {
public:
    // The painter is active on the printer; the first page is started and carries no banner yet.
    CQtPrintContext(QPainter& painter, QPrinter& printer, QString banner);

    // Lines from now on are set in this font; the page width and height follow the device.
    void SetFont(const QFont& font);
    int PageWidth() const;
    int PageHeight() const;
    // The lines of the current font that fit on a page below its banner.
    int LinesBelowBanner() const;
    QPainter& Painter() { return m_painter; }
    // Starts a new page with its banner; the line position is below it.
    void NextPage();

    int GetLineHeight() const override;
    void EndPage() override {}
    void StartPage() override;
    void PrintPageHeader() override;
    void DrawText(int x, int y, std::string_view text) override;

private:
    // Paints the page that begins now, or lets everything drawn on it fall outside the clip.
    void ShowOrSkipPage();

    QPainter& m_painter;
    QPrinter& m_printer;
    QString m_banner;
    QFont m_font;
    int m_pageNumber = 1;
    // Whether a printed page is on the sheet under the painter.
    bool m_sheetUsed = false;
};

} // namespace rlx::ui
