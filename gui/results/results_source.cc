/*
 * Fills one grid cell on each call. CellData takes the record straight from the list and the look
 * of its status from the settings, then the column number decides which text, colour, image or bar
 * is set. Whatever it leaves alone keeps the default of GridCellData. The two translated texts are
 * the exception to this fresh reading: the constructor stores them, so a translator installed
 * later does not change an existing source.
 */
#include "gui/results/results_source.h"

#include <QCoreApplication>

#include <algorithm>

#include "engine/guess_estimate.h"
#include "engine/quality.h"
#include "gui/rules/status_look.h"

namespace {

// The quality bar's scale: full at 128 bits.
constexpr std::int32_t kQualityScaleBits = 128;

GridBar QualityBar(std::uint32_t bits) {
  GridBar bar;
  bar.lower = 0;
  bar.upper = kQualityScaleBits;
  // The smaller number is taken before the cast, so a huge count cannot turn negative. 200 bits
  // give position 128, a full bar, while the colour below still comes from the uncapped 200.
  bar.position = static_cast<std::int32_t>(std::min<std::uint32_t>(bits, kQualityScaleBits));
  bar.colour = QualityColour(QualityPercent(bits));
  return bar;
}

}  // namespace

std::string ResultsSource::StatusTip() {
  return QCoreApplication::translate(
             "ResultsSource",
             "A Bloom filter matches about one word in a hundred by mistake, and Paranoid "
             "check looks up four forms, so a random password is now and then BAD or UNSAFE "
             "by chance. A hash-set filter of a word list errs about once in a million.")
      .toStdString();
}

std::string ResultsSource::NewPasswordText() {
  return QCoreApplication::translate("ResultsSource", "New password").toStdString();
}

GridCellData ResultsSource::CellData(int data_row, int column) const {
  GridCellData data;
  // Tested before the cast to size_t, which would turn -1 into a huge index and make it pass for
  // the new row.
  if (data_row < 0) return data;
  if (static_cast<std::size_t>(data_row) >= m_results.size()) {
    if (column == 0) data.spoken_when_empty = m_newPassword;
    return data;
  }
  const auto index = static_cast<std::size_t>(data_row);
  const PasswordRecord& record = m_results[index];
  const StatusLook look = LookOfStatus(record.Status, m_prefs);
  if (column == 0) {
    data.text = record.Password;
    if (look.image) data.image = static_cast<int>(*look.image);
    data.text_colour = look.colour.value_or(kDefaultColour);
    // Rows without a status image, or with the question mark, get no tip.
    if (look.image && *look.image != StatusImage::Question) data.tip = m_statusTip;
  } else if (column == m_columns.HyphenatedColumn()) {
    data.text = record.Hyphenated;
    // A record without a hyphenated form leaves its cell as it is, empty.
    if (!record.Hyphenated.empty()) data.text_colour = look.colour.value_or(kDefaultColour);
  } else if (column == m_columns.QualityColumn()) {
    // Without shown bits the cell gets neither text nor bar.
    if (const std::optional<std::uint32_t> bits = m_results.ShownBits(index)) {
      data.text = m_results.QualityText(index);
      data.bar = QualityBar(*bits);
    }
  } else if (column == m_columns.Column(ResultColumns::Kind::Entropy)) {
    data.text = m_results.EntropyText(index);
  } else if (column == m_columns.Column(ResultColumns::Kind::OwnOdds)) {
    data.text = m_results.OwnOddsText(index);
  } else if (column == m_columns.Column(ResultColumns::Kind::Guesses)) {
    data.text = m_results.GuessesText(index);
    // A weak password's figure carries the word and the colour of BAD.
    const std::optional<double> guesses = record.GuessesLog2;
    if (guesses && IsWeakGuess(*guesses))
      data.text_colour = LookOfStatus(PasswordStatus::Bad, m_prefs).colour.value_or(kDefaultColour);
  }
  return data;
}
