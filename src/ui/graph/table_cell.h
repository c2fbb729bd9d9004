#pragma once

#include "ui/graph/graph_style.h"

#include <QColor>
#include <QFont>
#include <QRect>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

namespace rlx::ui {

// What every cell of a table paints with: the channel font, the background in use and its colours,
// and the times whose readings the value cells show.
struct SCellPaint {
    QFont font;
    bool blackBackground = true;
    SGraphPalette palette = MakeGraphPalette(true);
    std::int64_t cursor = 0;
    // The reference marker's time, when one is set.
    std::optional<std::int64_t> reference;
};

// A cell of a table: a light-weight item that its table places and paints.
class CTableCel {
public:
    // Value cells show a reading; button and title cells name their row or column.
    enum class EKind { Value = 1, Name = 2 };

    virtual ~CTableCel() = default;
    CTableCel(const CTableCel&) = delete;
    CTableCel& operator=(const CTableCel&) = delete;

    EKind Kind() const { return m_kind; }
    const QRect& Rect() const { return m_rect; }
    // The row moves its cells up and down, the column left and right; each keeps the other edges.
    void SetVerticalSpan(const QRect& row);
    void SetHorizontalSpan(const QRect& column);

    virtual void Paint(QPainter& painter, const SCellPaint& paint) = 0;

protected:
    explicit CTableCel(EKind kind) : m_kind(kind) {}

private:
    EKind m_kind;
    QRect m_rect;
};

// A push button painted in the table: a fill, a raised border (sunken while pressed), its text and
// optionally a marker square at its right end.
class CTableBut : public CTableCel {
public:
    // How a button looks at one paint.
    struct SLook {
        QColor fill;
        QColor text;
        std::optional<QColor> marker; // the marker square's fill; no square without one
    };

    explicit CTableBut(std::string text);

    const std::string& Text() const { return m_text; }
    void SetTextColor(const QColor& color) { m_textColor = color; }
    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed; }
    void SetMarker(bool marker) { m_marker = marker; }

    // The rightmost part of the button, one and a half times as wide as the button is high, that
    // holds the marker square; the rest is the name part.
    [[nodiscard]] QRect MarkerPart() const;
    [[nodiscard]] bool IsOnMarkerPart(const QPoint& point) const { return MarkerPart().contains(point); }
    // The square itself: the marker part's right end, 3 pixels in from the button's edges.
    [[nodiscard]] QRect MarkerSquare() const;

    // Silver, with an olive marker square when the button has one. The text is black on a black
    // background, so that it reads on the silver fill, and in the button's own colour otherwise.
    [[nodiscard]] virtual SLook Look(const SCellPaint& paint) const;
    void Paint(QPainter& painter, const SCellPaint& paint) override;

private:
    std::string m_text;
    QColor m_textColor = Qt::black;
    bool m_pressed = false;
    bool m_marker = false;
};

// A column heading. A title with a dash keeps what stands two characters after the first dash
// ("Run 7 - 12.34" heads its column "12.34 "), so that long logfile titles fit their column.
class CTableTit : public CTableCel {
public:
    CTableTit(std::string_view title, bool leftAligned);

    const std::string& Text() const { return m_text; }
    bool IsLeftAligned() const { return m_leftAligned; }

    void Paint(QPainter& painter, const SCellPaint& paint) override;

private:
    std::string m_text;
    bool m_leftAligned;
};

// The raised (or sunken) three-dimensional border of buttons and headings, drawn inside rect.
void DrawBorder3D(QPainter& painter, const QRect& rect, bool raised, const SGraphPalette& palette);

} // namespace rlx::ui
