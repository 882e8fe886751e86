// The numbers of the main window, its controls and its menu commands: the
// one table of them. Each carries its number as its object name, and the
// exchange, the context help and the tests name them by it.
#pragma once

// The main window itself.
inline constexpr int kMainWindowId = 101;

enum ControlId : int {
  kNumeralsBox = 1000,
  kCapitalBox = 1001,
  kSmallBox = 1002,
  kSpecialBox = 1003,
  kPronounceableRadio = 1004,
  kRandomRadio = 1005,
  kBrowseButton = 1006,
  kFilterEdit = 1007,
  kCountEdit = 1008,
  kCountUpDown = 1009,
  kMinLengthEdit = 1010,
  kMinLengthUpDown = 1011,
  kMaxLengthEdit = 1012,
  kMaxLengthUpDown = 1013,
  kResultsGrid = 1014,
  kShowHyphenBox = 1015,
  kParanoidBox = 1016,
  kExcludeEdit = 1017,
  kIncludeEdit = 1018,
  kBloomBox = 1019,
  kMaxLengthLabel = 1020,
  kMinLengthLabel = 1021,
  kCountLabel = 1022,
  kExcludeLabel = 1023,
  kIncludeLabel = 1024,
  kFilterLabel = 1025,
  kQualityBox = 1030,
  kAlgorithmGroup = 1031,
  kAmountGroup = 1032,
  kCharacterSetGroup = 1033,
  kRestrictionsGroup = 1034,
  kGenerateButton = 1035,
  // The passphrase controls.
  kPassphraseRadio = 1040,
  kPassphraseGroup = 1041,
  kWordsLabel = 1042,
  kWordsEdit = 1043,
  kWordsUpDown = 1044,
  kSeparatorLabel = 1045,
  kSeparatorEdit = 1046,
  kRandomSeparatorBox = 1047,
  kCapitalsLabel = 1048,
  kCapitalsCombo = 1049,
  kAddDigitBox = 1050,
  kAddSymbolBox = 1051,
  kWordListLabel = 1052,
  kWordListEdit = 1053,
  kWordListBrowseButton = 1054,
  // The password rules of random characters.
  kSiteLabel = 1055,
  kSiteEdit = 1056,
  kRulesLabel = 1057,
  kRulesEdit = 1058,
  kRulesNote = 1059,
  kExitButton = 8,
};

enum CommandId : int {
  kAboutCommand = 130,
  kMoreHelpCommand = 131,
  kExitCommand = 32770,
  kExportCommand = 32771,
  kAutoDeleteCommand = 32773,
  kCheckUserPasswordsCommand = 32776,
  kClipboardClearCommand = 32780,
  kDeleteAllCommand = 32781,
  kPrintCommand = 57607,
  kDeleteCommand = 57633,
  kCopyCommand = 57634,
  kSelectAllCommand = 57642,
  kUndoDeleteCommand = 57643,
};

// The numbers of the About box and the exception dialog and of their parts.
enum DialogItemId : int {
  kOkButton = 1,
  kAboutDialogId = 100,
  kExceptionDialogId = 135,
  kBannerLabel = 1026,
  kNoticeLabel = 1027,
  kHeadlineLabel = 1028,
  kReportEdit = 1029,
};
