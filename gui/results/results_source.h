// What the results grid shows of each record, derived from the record where
// it lies: the password with the image and colour of its status, the
// hyphenated form in the status colour, the quality cell's "%d bits" over a
// bar of the quality's colour, the generator's entropy and the guesses of a
// typed password.
#pragma once

#include <string>

#include "gui/grid/grid_data_source.h"
#include "gui/rules/prefs.h"
#include "gui/rules/result_columns.h"
#include "gui/rules/results_list.h"

// Data row i shows record i of the list; a row past the records, the new
// row of the user's-passwords mode, shows nothing, and screen readers hear
// its password cell as the new password. The columns say which grid column
// shows what, the settings give the status colours. All three must outlive
// the source.
class ResultsSource final : public GridDataSource {
 public:
  ResultsSource(const ResultsList& results, const ResultColumns& columns, const Prefs& prefs)
      : m_results(results),
        m_columns(columns),
        m_prefs(prefs),
        m_statusTip(StatusTip()),
        m_newPassword(NewPasswordText()) {}

  GridCellData CellData(int data_row, int column) const override;

  // The screened rows' tip in the window's language.
  static std::string StatusTip();
  // The spoken name of the new row's password cell in the window's language.
  static std::string NewPasswordText();

 private:
  const ResultsList& m_results;
  const ResultColumns& m_columns;
  const Prefs& m_prefs;
  // What a status found by a filter may owe to chance, the tip of the
  // passwords of screened rows.
  std::string m_statusTip;
  std::string m_newPassword;
};
