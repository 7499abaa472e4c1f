// The move list's model and panel.
#include "ui/follow/MoveList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "vcl/QtPanels.h"

// Keeps the moves as rows of a Qt list model and shows them in a panel with a title and a close
// button. The panel passes new moves to its model, which tells the view, and the panel then
// decides whether to scroll. Clicks go out through OnPicked and OnCloseClicked, either of which
// may be unset. Rows are only added at the end or cleared together, so a row number keeps its
// entry until Clear.
void MoveListModel::Append(const MoveEntry& entry) {
    const int row = Count();
    // Qt must hear of the new row before the data changes, and row is the count before the push,
    // so the first entry becomes row 0.
    beginInsertRows(QModelIndex(), row, row);
    Entries.push_back(entry);
    endInsertRows();
}

void MoveListModel::Clear() {
    beginResetModel();
    Entries.clear();
    endResetModel();
}

void MoveListModel::SetPalette(std::vector<QColor> colours) {
    Palette = std::move(colours);
    // With no entries the last index would be for row -1, so there is nothing to announce.
    if (!Entries.empty()) {
        emit dataChanged(index(0), index(Count() - 1), {Qt::DecorationRole});
    }
}

int MoveListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for the children of a line, and a flat list has none.
    return parent.isValid() ? 0 : Count();
}

QVariant MoveListModel::data(const QModelIndex& index, int role) const {
    // At does not check its row, so the range is tested here.
    if (!index.isValid() || index.row() < 0 || index.row() >= Count()) {
        return {};
    }
    const MoveEntry& entry = At(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(MoveLine(entry));
        case Qt::DecorationRole: {
            // A colour outside the palette, as all are before SetPalette is called, leaves the
            // line without a swatch.
            if (entry.Colour < 0 || entry.Colour >= static_cast<int>(Palette.size())) {
                return {};
            }
            // A swatch with a dark edge, so that yellow still shows on a light list.
            QPixmap swatch(12, 12);
            swatch.fill(Qt::transparent);
            QPainter painter(&swatch);
            painter.setPen(Qt::black);
            painter.setBrush(Palette[static_cast<std::size_t>(entry.Colour)]);
            // A one pixel outline reaches one pixel past the given size, so 11 fills the 12 pixel
            // swatch and 12 would lose the right and bottom edges.
            painter.drawRect(0, 0, 11, 11);
            return swatch;
        }
        default:
            return {};
    }
}

MoveListPanel::MoveListPanel(QWidget* parent) : QWidget(parent) {
    setFont(vcl::FormFont(13));
    Header = new QLabel(QStringLiteral("Moves"), this);
    Close = new QToolButton(this);
    Close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Close->setAutoRaise(true);
    Close->setToolTip(QStringLiteral("Hide the move list (View > Moves shows it again)"));
    Close->setFocusPolicy(Qt::NoFocus);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 2, 2, 2);
    header->addWidget(Header);
    header->addStretch();
    header->addWidget(Close);

    List = new QListView(this);
    // The view does not take ownership; the model is a member of the panel.
    List->setModel(&Moves);
    // Thousands of lines in a long game: one line height for all keeps scrolling cheap.
    List->setUniformItemSizes(true);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    // The number box keeps the keyboard, as it always has.
    List->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(List);

    QObject::connect(List, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (OnPicked && index.isValid()) {
            // The callback gets a reference into the model's storage, which a later Append or
            // Clear can invalidate.
            OnPicked(Moves.At(index.row()));
        }
    });
    QObject::connect(Close, &QToolButton::clicked, this, [this] {
        if (OnCloseClicked) {
            OnCloseClicked();
        }
    });
}

void MoveListPanel::Append(const MoveEntry& entry) {
    QScrollBar* bar = List->verticalScrollBar();
    // Read before the append, since a new row can raise the maximum and make a list at its end
    // look scrolled back. A list short enough not to scroll has both at 0 and counts as following.
    const bool following = bar->value() >= bar->maximum();
    Moves.Append(entry);
    if (following) {
        List->scrollToBottom();
    }
}

void MoveListPanel::Clear() {
    Moves.Clear();
}

void MoveListPanel::SetTitle(const QString& title) {
    Header->setText(title);
}

QString MoveListPanel::Title() const {
    return Header->text();
}
