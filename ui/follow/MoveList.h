// The move list beside the board: a model of the game's moves and the panel that shows it.
#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/follow/MoveText.h"

class QLabel;
class QListView;
class QToolButton;

class MoveListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void Append(const MoveEntry& entry);
    void Clear();
    int Count() const { return static_cast<int>(Entries.size()); }
    const MoveEntry& At(int row) const { return Entries[static_cast<std::size_t>(row)]; }
    // The colours the seats are drawn in, by colour index: each line carries its seat's.
    void SetPalette(std::vector<QColor> colours);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<MoveEntry> Entries;
    std::vector<QColor> Palette;
};

// A titled panel holding the list; it follows the play while the newest line is in view, and
// leaves a player who scrolled back where they are.
class MoveListPanel : public QWidget {
public:
    explicit MoveListPanel(QWidget* parent = nullptr);

    MoveListModel& Model() { return Moves; }
    void Append(const MoveEntry& entry);
    void Clear();
    QListView* View() const { return List; }
    // The header's text ("Moves", and whether computer play is paused).
    void SetTitle(const QString& title);
    QString Title() const;

    std::function<void(const MoveEntry& entry)> OnPicked;  // a line was clicked
    std::function<void()> OnCloseClicked;                  // the panel's close button

private:
    MoveListModel Moves;
    QLabel* Header = nullptr;
    QListView* List = nullptr;
    QToolButton* Close = nullptr;
};
