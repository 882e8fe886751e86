// The results pane of the main window: the results grid, the list of the
// records it shows, its columns, Delete and Auto-delete, and the
// user's-passwords mode, in which the grid is the editor of passwords the
// user types to have them screened and rated.
#pragma once

#include <QModelIndex>
#include <QObject>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/password_rating.h"
#include "gui/results/results_source.h"
#include "gui/rules/prefs.h"
#include "gui/rules/result_columns.h"
#include "gui/rules/results_list.h"
#include "gui/rules/run_results.h"
#include "gui/rules/spoken_name_translation.h"
#include "gui/rules/string_table.h"

class CGridCtrl;

// What the user's-passwords mode needs of the rest of the window.
class TypedPasswordScreen {
 public:
  virtual ~TypedPasswordScreen() = default;
  // Takes the settings the controls show, as each edit does when it begins
  // and when it ends.
  virtual void TakeSettings() = 0;
  // Brings the filter into the state the settings taken last ask for: the
  // steps that screen a typed password with it (quality and guesses off);
  // nullopt when the filter could not be opened (the user has been told).
  virtual std::optional<RatingSteps> PrepareScreening() = 0;
};

// A run's records arrive through RunResults. The pane owns the records and
// the grid's columns; the grid reads the records in place (ResultsSource),
// so every cell has one source of truth.
class ResultsPane : public QObject, public RunResults {
  Q_OBJECT

 public:
  // Sets `grid` up for the results. The grid, the settings (for the status
  // colours) and the screen outlive the pane.
  ResultsPane(CGridCtrl& grid, const Prefs& prefs, TypedPasswordScreen& screen);
  ~ResultsPane() override;

  // The records the grid shows, which Export and Print read.
  const ResultsList& Results() const { return m_results; }

  // With auto-delete each run (and the user's-passwords mode) starts afresh;
  // without it rows and columns add up.
  bool AutoDelete() const { return m_autoDelete; }
  void SetAutoDelete(bool on) { m_autoDelete = on; }

  // --- A run's results
  // The columns the run needs; with auto-delete the grid starts afresh.
  void BeginResults(const GenerationSettings& settings) override;
  // A row for each record below the others, showing its status, its
  // hyphenated form, its generator's entropy and, when the run rates them,
  // its quality.
  void AddRecords(std::vector<MadeRecord> records) override;
  // One height for the rows, the last row in view, the last column widened
  // to the grid's edge.
  void EndResults() override;

  // Empties the grid, its heading row included, and the list; UndoDelete
  // brings them back.
  void DeleteAllResults();
  // Removes the rows any of whose cells are selected, with their records
  // (all of them, as DeleteAllResults, when every record's row is
  // selected); false when no record's row is. UndoDelete brings them back.
  bool DeleteSelectedRows();
  // Brings back the rows and records of the last deletion, where they were;
  // false when there is none to undo. A run or a change of mode since
  // forgets the deletion, as its rows could no longer stand where they did.
  bool UndoDelete();
  bool CanUndoDelete() const { return m_lastDeletion.has_value(); }
  // The records of passwords the user typed, which a reset of the list
  // would discard.
  std::size_t TypedPasswordCount() const;
  // The grid becomes an editor of passwords the user types, each screened
  // and rated when its edit ends.
  void StartUserPasswordCheck();
  // Leaves the user's-passwords mode: an open edit ends, the empty row for
  // the next entry goes, the grid is no longer editable.
  void EndUserPasswordCheck();
  // A password still being typed is dropped unrated: the editor closes and
  // the mode ends.
  void DropTypedPassword();
  bool CheckingUserPasswords() const { return m_userPasswords; }

  // The grid's size changed: the columns get new widths at their next
  // preparation.
  // The grid's width changed: the columns' widths follow it now (those the
  // user set stay).
  void FollowGridWidth();
  // The column widths the user set by dragging, as the settings keep them
  // (ResultColumns::UserWidthsText).
  std::string ColumnWidthsText() const { return m_columns.UserWidthsText(); }

 signals:
  // The list gained or lost records.
  void ListChanged();

 private:
  // Fonts, margins, selection, editing and images of the grid, once.
  void SetUpGrid();
  // Enters or leaves the user's-passwords mode; the grid's accessible name
  // says which list it holds.
  void SetCheckingUserPasswords(bool checking);
  // The columns a run (or the user's-passwords mode, which adds quality and
  // guesses) needs; with auto-delete or in the user's-passwords mode, the
  // grid starts afresh.
  void PrepareColumns(bool hyphenated, bool quality, bool entropy, bool guesses);
  // Inserts the column of `kind` where it belongs, unless it is there.
  void AddColumn(ResultColumns::Kind kind, StringId heading, int format);
  // An editable row below the last one unless the last row's password is
  // empty; its index, or -1.
  int AddEmptyEditRow();
  void OnEditBegun(int row, int column);
  void OnEditEnded(int row, int column);
  // A double-click on a password copies it, outside the user's-passwords
  // mode, where it edits.
  void OnDoubleClicked(const QModelIndex& index);
  // The edited row of the user's-passwords mode was left empty: it goes,
  // with its record.
  void DeleteEditedRow(int row);
  // Screens and rates the password typed into `row` and gives the row its
  // record.
  void RateUserPassword(int row, const std::string& password);
  // The record data row `row` shows; nullopt for a row without one.
  std::optional<std::size_t> RecordOfRow(int row) const;
  // The width the columns share when their widths are computed afresh.
  int ColumnSpace() const;
  // Gives the columns their widths when they are marked to be computed afresh.
  void ApplyColumnWidths();

  // What the last deletion took: the records with the quality their rows
  // showed, by their index before it, in rising order; and, when the whole
  // grid went, the columns it had.
  struct Deletion {
    struct Row {
      std::size_t index;
      PasswordRecord record;
      std::optional<std::uint32_t> bits;
    };
    std::vector<Row> rows;
    std::optional<ResultColumns> columns;
  };
  // Takes the rows of the records `indexes` (rising) into a deletion.
  Deletion TakeRows(const std::vector<std::size_t>& indexes) const;

  CGridCtrl& m_grid;
  TypedPasswordScreen& m_screen;
  ResultColumns m_columns;
  ResultsList m_results;
  // The hyphenated forms of the records that runs hand over are kept with
  // their names in the window's language.
  SpokenNameTranslation m_spokenNames;
  ResultsSource m_source;
  bool m_autoDelete = false;
  bool m_userPasswords = false;  // the grid is the editor of the user's passwords
  bool m_runQuality = false;     // the run on rates its passwords
  std::optional<Deletion> m_lastDeletion;
};
