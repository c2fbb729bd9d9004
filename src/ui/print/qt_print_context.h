#pragma once

#include "core/print_context.h"

#include <QFont>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace rlx::ui {

// The pages of one printout on a printer (or a PDF file), in the printer's device units. Every page
// starts with the banner: what is printed on the left and the page number on the right.
class CQtPrintContext final : public CPrintContext {
public:
    // The painter is active on the device; the first page is started and carries no banner yet.
    CQtPrintContext(QPainter& painter, QPagedPaintDevice& device, QString banner);

    // Lines from now on are set in this font; the page width and height follow the device.
    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }
    int PageWidth() const;
    int PageHeight() const;
    int PageNumber() const { return m_pageNumber; }
    QPainter& Painter() { return m_painter; }
    // Starts a new page with its banner; the line position is below it.
    void NextPage();

    int GetLineHeight() const override;
    void EndPage() override {}
    void StartPage() override;
    void PrintPageHeader() override;
    void DrawText(int x, int y, std::string_view text) override;

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    QString m_banner;
    QFont m_font;
    int m_pageNumber = 1;
};

} // namespace rlx::ui
