<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About tarvok</source>
        <translation>Über tarvok</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CGridCtrl</name>
    <message>
        <source>Page %d of %d</source>
        <translation>Seite %d von %d</translation>
    </message>
</context>
<context>
    <name>CSEHDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Exception caught</source>
        <translation>Ausnahme abgefangen</translation>
    </message>
    <message>
        <source>Calling stack backtrace:</source>
        <translation>Aufrufliste:</translation>
    </message>
</context>
<context>
    <name>CTarvokDlg</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Check user&apos;s passwords</source>
        <translation>Eigene Passwörter &amp;prüfen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete a&amp;ll</source>
        <translation>&amp;Alle löschen</translation>
    </message>
    <message>
        <source>&amp;Undo delete</source>
        <translation>Löschen &amp;rückgängig</translation>
    </message>
    <message>
        <source>The list holds passwords you typed. Discard them?</source>
        <translation>Die Liste enthält Passwörter, die Sie eingetippt haben. Verwerfen?</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alle aus&amp;wählen</translation>
    </message>
    <message>
        <source>Auto-dele&amp;te</source>
        <translation>Au&amp;tomatisch löschen</translation>
    </message>
    <message>
        <source>&amp;About Tarvok</source>
        <translation>Ü&amp;ber Tarvok</translation>
    </message>
    <message>
        <source>&amp;More help</source>
        <translation>&amp;Weitere Hilfe</translation>
    </message>
    <message>
        <source>Clear clip&amp;board after...</source>
        <translation>&amp;Zwischenablage leeren nach...</translation>
    </message>
    <message>
        <source>Clear clip&amp;board after... (completed at your next key or click)</source>
        <translation>&amp;Zwischenablage leeren nach... (vollendet bei Ihrer nächsten Taste oder Ihrem nächsten Klick)</translation>
    </message>
    <message>
        <source>Clear Clipboard</source>
        <translation>Zwischenablage leeren</translation>
    </message>
    <message>
        <source>Seconds until copied passwords are cleared from the clipboard
(0 = never):</source>
        <translation>Sekunden, bis kopierte Passwörter aus der Zwischenablage gelöscht werden
(0 = nie):</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>Algorithm</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>Pronounceable passwor&amp;d generation</source>
        <translation>A&amp;ussprechbare Passwörter erzeugen</translation>
    </message>
    <message>
        <source>Rando&amp;m character password generation</source>
        <translation>Passwörter aus Zufallsze&amp;ichen erzeugen</translation>
    </message>
    <message>
        <source>&amp;Show hyphenated passwords</source>
        <translation>Passwö&amp;rter mit Silbentrennung zeigen</translation>
    </message>
    <message>
        <source>Amount &amp;&amp; Length</source>
        <translation>Anzahl &amp;&amp; Länge</translation>
    </message>
    <message>
        <source>N&amp;umber of passwords:</source>
        <translation>Anzahl Passw&amp;örter:</translation>
    </message>
    <message>
        <source>Minim&amp;um length:</source>
        <translation>Mindest&amp;länge:</translation>
    </message>
    <message>
        <source>Maxim&amp;um length:</source>
        <translation>Höchs&amp;tlänge:</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Zeichenvorrat</translation>
    </message>
    <message>
        <source>Use small lette&amp;rs symbol set</source>
        <translation>&amp;Kleinbuchstaben verwenden</translation>
    </message>
    <message>
        <source>Use &amp;capital symbol set</source>
        <translation>&amp;Großbuchstaben verwenden</translation>
    </message>
    <message>
        <source>Use numeral symb&amp;ol set</source>
        <translation>Zi&amp;ffern verwenden</translation>
    </message>
    <message>
        <source>Use speci&amp;al symbol set</source>
        <translation>Sonderzeichen ver&amp;wenden</translation>
    </message>
    <message>
        <source>Exclude s&amp;ymbols:</source>
        <translation>&amp;Ausschließen:</translation>
    </message>
    <message>
        <source>Include s&amp;ymbols:</source>
        <translation>Einschlie&amp;ßen:</translation>
    </message>
    <message>
        <source>Restrictions</source>
        <translation>Einschränkungen</translation>
    </message>
    <message>
        <source>Enable &amp;Bloom-filter</source>
        <translation>Bloom-Filter nut&amp;zen</translation>
    </message>
    <message>
        <source>F&amp;ilter:</source>
        <translation>Fi&amp;lter:</translation>
    </message>
    <message>
        <source>Paranoid chec&amp;k</source>
        <translation>Paranoide Pr&amp;üfung</translation>
    </message>
    <message>
        <source>Calculate &amp;quality</source>
        <translation>&amp;Qualität berechnen</translation>
    </message>
    <message>
        <source>&amp;Generate!</source>
        <translation>&amp;Erzeugen!</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Beende&amp;n</translation>
    </message>
    <message>
        <source>Pass&amp;phrase generation</source>
        <translation>&amp;Passphrasen erzeugen</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Word&amp;s:</source>
        <translation>&amp;Wörter:</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Trenner:</translation>
    </message>
    <message>
        <source>&amp;Random digit or symbol</source>
        <translation>Zu&amp;fälliger Trenner</translation>
    </message>
    <message>
        <source>&amp;Capitals:</source>
        <translation>&amp;Groß:</translation>
    </message>
    <message>
        <source>&amp;Add a digit</source>
        <translation>Mit Ziffe&amp;r</translation>
    </message>
    <message>
        <source>Add a s&amp;ymbol</source>
        <translation>Mit S&amp;ymbol</translation>
    </message>
    <message>
        <source>Word l&amp;ist:</source>
        <translation>W&amp;ortliste:</translation>
    </message>
    <message>
        <source>Br&amp;owse</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>Bro&amp;wse</source>
        <translation>Ausw&amp;ählen</translation>
    </message>
    <message>
        <source>&amp;Site:</source>
        <translation>D&amp;omain:</translation>
    </message>
    <message>
        <source>Rule&amp;s:</source>
        <translation>&amp;Regeln:</translation>
    </message>
</context>
<context>
    <name>GridModel</name>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Tarvok Help</source>
        <translation>Tarvok-Hilfe</translation>
    </message>
    <message>
        <source>manual.html</source>
        <extracomment>The file name of the manual in this language, in the help folder.</extracomment>
        <translation>manual_de.html</translation>
    </message>
    <message>
        <source>topics.txt</source>
        <extracomment>The file name of the context-help texts in this language, in the help folder.</extracomment>
        <translation>topics_de.txt</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Enter value between %1 and %2</source>
        <translation>Geben Sie einen Wert zwischen %1 und %2 ein</translation>
    </message>
    <message>
        <source>Enter at most %1 characters</source>
        <translation>Geben Sie höchstens %1 Zeichen ein</translation>
    </message>
    <message>
        <source>Invalid number of passwords</source>
        <translation>Ungültige Anzahl von Passwörtern</translation>
    </message>
    <message>
        <source>Invalid number of words</source>
        <translation>Ungültige Anzahl von Wörtern</translation>
    </message>
    <message>
        <source>Invalid separator</source>
        <translation>Ungültiges Trennzeichen</translation>
    </message>
    <message>
        <source>The separator is not valid UTF-8 text</source>
        <translation>Das Trennzeichen ist kein gültiger UTF-8-Text</translation>
    </message>
    <message>
        <source>The separator may not contain control characters</source>
        <translation>Das Trennzeichen darf keine Steuerzeichen enthalten</translation>
    </message>
    <message>
        <source>Invalid value for maximum password length</source>
        <translation>Ungültiger Wert für die Höchstlänge der Passwörter</translation>
    </message>
    <message>
        <source>Invalid value for minimum password length</source>
        <translation>Ungültiger Wert für die Mindestlänge der Passwörter</translation>
    </message>
    <message>
        <source>Maximum password length is less than minimum password length</source>
        <translation>Die Höchstlänge der Passwörter ist kleiner als ihre Mindestlänge</translation>
    </message>
    <message>
        <source>Invalid conditions</source>
        <translation>Ungültige Bedingungen</translation>
    </message>
    <message>
        <source>Unable to open filter</source>
        <translation>Filter kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to use bloom filter</source>
        <translation>Bloom-Filter kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>Export failure</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Printing failure</source>
        <translation>Drucken fehlgeschlagen</translation>
    </message>
    <message>
        <source>Bloom Exception</source>
        <translation>Bloom-Ausnahme</translation>
    </message>
    <message>
        <source>Win32 Exception</source>
        <translation>Win32-Ausnahme</translation>
    </message>
    <message>
        <source>Invalid Argument Exception</source>
        <translation>Ausnahme: ungültiges Argument</translation>
    </message>
    <message>
        <source>Runtime Error Exception</source>
        <translation>Ausnahme: Laufzeitfehler</translation>
    </message>
    <message>
        <source>Options Error</source>
        <translation>Fehler in den Optionen</translation>
    </message>
    <message>
        <source>C++ Exception</source>
        <translation>C++-Ausnahme</translation>
    </message>
    <message>
        <source>Unprocessed C++ Exception</source>
        <translation>Unbehandelte C++-Ausnahme</translation>
    </message>
    <message>
        <source>Invalid excluded symbols</source>
        <translation>Ungültige ausgeschlossene Zeichen</translation>
    </message>
    <message>
        <source>Invalid included symbols</source>
        <translation>Ungültige eingeschlossene Zeichen</translation>
    </message>
    <message>
        <source>Control characters cannot be used as symbols</source>
        <translation>Steuerzeichen können nicht als Zeichen verwendet werden</translation>
    </message>
    <message>
        <source>Cannot open the filter %1: %2</source>
        <translation>Der Filter %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read the filter %1: %2</source>
        <translation>Der Filter %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: only a regular file can hold an export</source>
        <translation>%1 kann nicht geschrieben werden: Ein Export kann nur in einer gewöhnlichen Datei stehen</translation>
    </message>
    <message>
        <source>Cannot print into the file %1: %2</source>
        <translation>In die Datei %1 kann nicht gedruckt werden: %2</translation>
    </message>
    <message>
        <source>Cannot print on the printer %1: %2</source>
        <translation>Auf dem Drucker %1 kann nicht gedruckt werden: %2</translation>
    </message>
    <message>
        <source>Unable to use word list</source>
        <translation>Wortliste nicht verwendbar</translation>
    </message>
    <message>
        <source>%1: is a folder, not a word list</source>
        <translation>%1: ist ein Ordner, keine Wortliste</translation>
    </message>
    <message>
        <source>%1: the word list is larger than %2 MiB</source>
        <translation>%1: die Wortliste ist größer als %2 MiB</translation>
    </message>
    <message>
        <source>%1: Line %2 of the word list is not UTF-8 text</source>
        <translation>%1: Zeile %2 der Wortliste ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>%1: Line %2 of the word list holds a control character</source>
        <translation>%1: Zeile %2 der Wortliste enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>%1: Line %2 of the word list has more than %3 characters</source>
        <translation>%1: Zeile %2 der Wortliste hat mehr als %3 Zeichen</translation>
    </message>
    <message>
        <source>%1: the word list has %2 distinct words; at least %3 are needed</source>
        <translation>%1: die Wortliste hat %2 verschiedene Wörter; mindestens %3 sind nötig</translation>
    </message>
    <message>
        <source>A preset name must be valid UTF-8.</source>
        <translation>Der Name einer Vorgabe muss gültiges UTF-8 sein.</translation>
    </message>
    <message>
        <source>Enter a name for the preset.</source>
        <translation>Geben Sie einen Namen für die Vorgabe ein.</translation>
    </message>
    <message>
        <source>A preset name has at most %1 characters.</source>
        <translation>Der Name einer Vorgabe hat höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>A preset name cannot hold control characters, backslashes or square brackets.</source>
        <translation>Der Name einer Vorgabe darf keine Steuerzeichen, umgekehrten Schrägstriche oder eckigen Klammern enthalten.</translation>
    </message>
    <message>
        <source>A preset name cannot start or end with a blank.</source>
        <translation>Der Name einer Vorgabe darf nicht mit einem Leerzeichen beginnen oder enden.</translation>
    </message>
    <message>
        <source>Please select a symbol set</source>
        <translation>Bitte wählen Sie einen Zeichenvorrat</translation>
    </message>
    <message>
        <source>BloomException: Filter not opened</source>
        <translation>BloomException: Filter nicht geöffnet</translation>
    </message>
    <message>
        <source>BloomException: Filter not loaded into memory</source>
        <translation>BloomException: Filter nicht in den Speicher geladen</translation>
    </message>
    <message>
        <source>BloomException: Unknown filter format</source>
        <translation>BloomException: Unbekanntes Filterformat</translation>
    </message>
    <message>
        <source>BloomException: Unsupported version</source>
        <translation>BloomException: Nicht unterstützte Version</translation>
    </message>
    <message>
        <source>BloomException: Illegal operation</source>
        <translation>BloomException: Unzulässige Operation</translation>
    </message>
    <message>
        <source>BloomException: Bloom filter corrupted</source>
        <translation>BloomException: Bloom-Filter beschädigt</translation>
    </message>
    <message>
        <source>%1 (error %2)</source>
        <translation>%1 (Fehler %2)</translation>
    </message>
    <message>
        <source>Invalid password rules</source>
        <translation>Ungültige Passwortregeln</translation>
    </message>
    <message>
        <source>Unknown site</source>
        <translation>Unbekannte Website</translation>
    </message>
    <message>
        <source>No password rules are known for the site &apos;%1&apos;</source>
        <translation>Für die Website „%1“ sind keine Passwortregeln bekannt</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: no allowed character meets it</source>
        <translation>„%1“: kein erlaubtes Zeichen erfüllt sie</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: no allowed character meets it after Exclude</source>
        <translation>„%1“: nach dem Ausschließen erfüllt sie kein erlaubtes Zeichen</translation>
    </message>
    <message>
        <source>minlength: %1 is above maxlength: %2</source>
        <translation>minlength: %1 liegt über maxlength: %2</translation>
    </message>
    <message>
        <source>The rule allows no character</source>
        <translation>Die Regel erlaubt kein Zeichen</translation>
    </message>
    <message>
        <source>Exclude leaves no character the rule allows</source>
        <translation>Nach dem Ausschließen bleibt kein Zeichen, das die Regel erlaubt</translation>
    </message>
    <message>
        <source>The rule requires %1 different sets in at most %2 characters</source>
        <translation>Die Regel verlangt %1 verschiedene Zeichenmengen in höchstens %2 Zeichen</translation>
    </message>
    <message>
        <source>The rule&apos;s limits leave no password of %1 to %2 characters</source>
        <translation>Die Grenzen der Regel lassen kein Passwort von %1 bis %2 Zeichen zu</translation>
    </message>
    <message>
        <source>maxlength: %1 is below %2 characters; NIST SP 800-63B-4 asks for at least %3 when a password is the only factor</source>
        <translation>maxlength: %1 liegt unter %2 Zeichen; NIST SP 800-63B-4 verlangt mindestens %3, wenn ein Passwort der einzige Faktor ist</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has no value; ignored</source>
        <translation>„%1“ hat keinen Wert; ignoriert</translation>
    </message>
    <message>
        <source>&apos;%1: %2&apos; is not a number; ignored</source>
        <translation>„%1: %2“ ist keine Zahl; ignoriert</translation>
    </message>
    <message>
        <source>unknown property &apos;%1&apos; ignored</source>
        <translation>unbekannte Eigenschaft „%1“ ignoriert</translation>
    </message>
    <message>
        <source>unknown character class &apos;%1&apos; ignored</source>
        <translation>unbekannte Zeichenklasse „%1“ ignoriert</translation>
    </message>
    <message>
        <source>characters outside printable ASCII dropped from a bracket set</source>
        <translation>Zeichen außerhalb des druckbaren ASCII aus einer Menge in Klammern entfernt</translation>
    </message>
    <message>
        <source>&apos;-&apos; dropped from a bracket set: it counts only as the first character</source>
        <translation>„-“ aus einer Menge in Klammern entfernt: es zählt nur als erstes Zeichen</translation>
    </message>
    <message>
        <source>The rules are not valid UTF-8 text</source>
        <translation>Die Regeln sind kein gültiger UTF-8-Text</translation>
    </message>
    <message>
        <source>The rules may not contain control characters</source>
        <translation>Die Regeln dürfen keine Steuerzeichen enthalten</translation>
    </message>
    <message>
        <source>minlength: %1 is above %2, the longest password made</source>
        <translation>minlength: %1 liegt über %2, dem längsten erzeugten Passwort</translation>
    </message>
    <message>
        <source>maxlength: 0 leaves no password</source>
        <translation>maxlength: 0 lässt kein Passwort zu</translation>
    </message>
    <message>
        <source>The rule requires %1 different sets; at most %2 can be met</source>
        <translation>Die Regel verlangt %1 verschiedene Zeichenmengen; höchstens %2 lassen sich erfüllen</translation>
    </message>
    <message>
        <source>The rule&apos;s limits and required sets are too many to count exactly</source>
        <translation>Die Regel hat zu viele Grenzen und verlangte Zeichenmengen, um genau gezählt zu werden</translation>
    </message>
</context>
<context>
    <name>PresetBar</name>
    <message>
        <source>Presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Prese&amp;t:</source>
        <translation>&amp;Vorgabe:</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <source>Named generation settings saved earlier; choosing one sets the controls to its settings</source>
        <translation>Früher gespeicherte, benannte Einstellungen zum Erzeugen; eine Auswahl setzt die Bedienelemente auf ihre Einstellungen</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Sa&amp;ve as...</source>
        <translation>Spei&amp;chern unter...</translation>
    </message>
    <message>
        <source>Re&amp;name...</source>
        <translation>U&amp;mbenennen...</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>Lö&amp;schen</translation>
    </message>
    <message>
        <source>Save the settings the window shows as a preset</source>
        <translation>Die Einstellungen, die das Fenster zeigt, als Vorgabe speichern</translation>
    </message>
    <message>
        <source>Rename the chosen preset</source>
        <translation>Die gewählte Vorgabe umbenennen</translation>
    </message>
    <message>
        <source>Delete the chosen preset</source>
        <translation>Die gewählte Vorgabe löschen</translation>
    </message>
    <message>
        <source>Preset &amp;name:</source>
        <translation>&amp;Name der Vorgabe:</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Vorgabe speichern</translation>
    </message>
    <message>
        <source>A preset named &quot;%1&quot; exists already. Replace it?</source>
        <translation>Eine Vorgabe namens „%1“ gibt es schon. Ersetzen?</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Vorgabe umbenennen</translation>
    </message>
    <message>
        <source>A preset named &quot;%1&quot; exists already.</source>
        <translation>Eine Vorgabe namens „%1“ gibt es schon.</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Die Vorgabe „%1“ löschen?</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Soll die Datei ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>ResultsList</name>
    <message>
        <source> bits</source>
        <translation> Bit</translation>
    </message>
    <message>
        <source>1 in </source>
        <translation>1 zu </translation>
    </message>
    <message>
        <source>.</source>
        <translation>,</translation>
    </message>
    <message>
        <source> weak</source>
        <translation> schwach</translation>
    </message>
</context>
<context>
    <name>ResultsPane</name>
    <message>
        <source>User&apos;s passwords</source>
        <translation>Eigene Passwörter</translation>
    </message>
    <message>
        <source>Generated passwords</source>
        <translation>Erzeugte Passwörter</translation>
    </message>
</context>
<context>
    <name>ResultsSource</name>
    <message>
        <source>A Bloom filter matches about one word in a hundred by mistake, and Paranoid check looks up four forms, so a random password is now and then BAD or UNSAFE by chance. A hash-set filter of a word list errs about once in a million.</source>
        <translation>Ein Bloom-Filter trifft irrtümlich etwa eines von hundert Wörtern, und die paranoide Prüfung schlägt vier Formen nach, sodass ein Zufallspasswort ab und zu durch Zufall SCHLECHT oder UNSICHER ist. Ein Hash-Set-Filter einer Wortliste irrt etwa einmal in einer Million.</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
</context>
<context>
    <name>RunProgressDialog</name>
    <message>
        <source>%1 of %2 passwords made</source>
        <translation>%1 von %2 Passwörtern erzeugt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Generating passwords</source>
        <translation>Passwörter werden erzeugt</translation>
    </message>
</context>
<context>
    <name>SafeFileDialog</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>SettingsControls</name>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Filter files (*.bf *.bloom *.blf *.hs)</source>
        <translation>Filterdateien (*.bf *.bloom *.blf *.hs)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>First letters</source>
        <translation>Wortanfänge</translation>
    </message>
    <message>
        <source>One word</source>
        <translation>Ein Wort</translation>
    </message>
    <message>
        <source>All letters</source>
        <translation>Alle Buchstaben</translation>
    </message>
    <message>
        <source>Built-in list</source>
        <translation>Eingebaute Liste</translation>
    </message>
    <message>
        <source>Word lists (*.txt)</source>
        <translation>Wortlisten (*.txt)</translation>
    </message>
    <message>
        <source>Domain or address</source>
        <translation>Domain oder Adresse</translation>
    </message>
    <message>
        <source>None: the symbol sets above</source>
        <translation>Keine: die Zeichensätze oben</translation>
    </message>
    <message>
        <source>Password rules note</source>
        <translation>Hinweis zu den Passwortregeln</translation>
    </message>
    <message>
        <source>No password rules are known for the site &apos;%1&apos;</source>
        <translation>Für die Website „%1“ sind keine Passwortregeln bekannt</translation>
    </message>
</context>
<context>
    <name>SpokenNames</name>
    <message>
        <source>ONE</source>
        <translation>EINS</translation>
    </message>
    <message>
        <source>TWO</source>
        <translation>ZWEI</translation>
    </message>
    <message>
        <source>THREE</source>
        <translation>DREI</translation>
    </message>
    <message>
        <source>FOUR</source>
        <translation>VIER</translation>
    </message>
    <message>
        <source>FIVE</source>
        <translation>FÜNF</translation>
    </message>
    <message>
        <source>SIX</source>
        <translation>SECHS</translation>
    </message>
    <message>
        <source>SEVEN</source>
        <translation>SIEBEN</translation>
    </message>
    <message>
        <source>EIGHT</source>
        <translation>ACHT</translation>
    </message>
    <message>
        <source>NINE</source>
        <translation>NEUN</translation>
    </message>
    <message>
        <source>ZERO</source>
        <translation>NULL</translation>
    </message>
    <message>
        <source>EXCLAMATION_POINT</source>
        <translation>AUSRUFEZEICHEN</translation>
    </message>
    <message>
        <source>QUOTATION_MARK</source>
        <translation>ANFÜHRUNGSZEICHEN</translation>
    </message>
    <message>
        <source>CROSSHATCH</source>
        <translation>RAUTE</translation>
    </message>
    <message>
        <source>DOLLAR_SIGN</source>
        <translation>DOLLARZEICHEN</translation>
    </message>
    <message>
        <source>PERCENT_SIGN</source>
        <translation>PROZENTZEICHEN</translation>
    </message>
    <message>
        <source>AMPERSAND</source>
        <translation>UND_ZEICHEN</translation>
    </message>
    <message>
        <source>APOSTROPHE</source>
        <translation>APOSTROPH</translation>
    </message>
    <message>
        <source>LEFT_PARENTHESIS</source>
        <translation>RUNDE_KLAMMER_AUF</translation>
    </message>
    <message>
        <source>RIGHT_PARENTHESIS</source>
        <translation>RUNDE_KLAMMER_ZU</translation>
    </message>
    <message>
        <source>ASTERISK</source>
        <translation>STERN</translation>
    </message>
    <message>
        <source>PLUS_SIGN</source>
        <translation>PLUSZEICHEN</translation>
    </message>
    <message>
        <source>PERIOD</source>
        <translation>PUNKT</translation>
    </message>
    <message>
        <source>HYPHEN</source>
        <translation>BINDESTRICH</translation>
    </message>
    <message>
        <source>COMMA</source>
        <translation>KOMMA</translation>
    </message>
    <message>
        <source>SLASH</source>
        <translation>SCHRÄGSTRICH</translation>
    </message>
    <message>
        <source>COLON</source>
        <translation>DOPPELPUNKT</translation>
    </message>
    <message>
        <source>SEMICOLON</source>
        <translation>SEMIKOLON</translation>
    </message>
    <message>
        <source>LESS_THAN</source>
        <translation>KLEINER_ALS</translation>
    </message>
    <message>
        <source>EQUAL_SIGN</source>
        <translation>GLEICHHEITSZEICHEN</translation>
    </message>
    <message>
        <source>GREATER_THAN</source>
        <translation>GRÖSSER_ALS</translation>
    </message>
    <message>
        <source>QUESTION_MARK</source>
        <translation>FRAGEZEICHEN</translation>
    </message>
    <message>
        <source>AT_SIGN</source>
        <translation>AT_ZEICHEN</translation>
    </message>
    <message>
        <source>LEFT_BRACKET</source>
        <translation>ECKIGE_KLAMMER_AUF</translation>
    </message>
    <message>
        <source>BACKSLASH</source>
        <translation>BACKSLASH</translation>
    </message>
    <message>
        <source>RIGHT_BRACKET</source>
        <translation>ECKIGE_KLAMMER_ZU</translation>
    </message>
    <message>
        <source>CIRCUMFLEX</source>
        <translation>ZIRKUMFLEX</translation>
    </message>
    <message>
        <source>UNDERSCORE</source>
        <translation>UNTERSTRICH</translation>
    </message>
    <message>
        <source>GRAVE</source>
        <translation>GRAVIS</translation>
    </message>
    <message>
        <source>LEFT_BRACE</source>
        <translation>GESCHWEIFTE_KLAMMER_AUF</translation>
    </message>
    <message>
        <source>VERTICAL_BAR</source>
        <translation>SENKRECHTER_STRICH</translation>
    </message>
    <message>
        <source>RIGHT_BRACE</source>
        <translation>GESCHWEIFTE_KLAMMER_ZU</translation>
    </message>
    <message>
        <source>TILDE</source>
        <translation>TILDE</translation>
    </message>
</context>
<context>
    <name>StatusImages</name>
    <message>
        <source>Not checked</source>
        <translation>Nicht geprüft</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Hyphenated</source>
        <translation>Silbengetrennt</translation>
    </message>
    <message>
        <source>Export to text file</source>
        <translation>Als Textdatei exportieren</translation>
    </message>
    <message>
        <source>Export to HTML file</source>
        <translation>Als HTML-Datei exportieren</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>UNSAFE</source>
        <translation>UNSICHER</translation>
    </message>
    <message>
        <source>BAD</source>
        <translation>SCHLECHT</translation>
    </message>
    <message>
        <source>Amount of passwords: %lu</source>
        <translation>Anzahl der Passwörter: %lu</translation>
    </message>
    <message>
        <source>Entropy</source>
        <translation>Entropie</translation>
    </message>
    <message>
        <source>Guesses</source>
        <translation>Rateversuche</translation>
    </message>
    <message>
        <source>Own odds</source>
        <translation>Eigene Chance</translation>
    </message>
</context>
<context>
    <name>TarvokOptions</name>
    <message>
        <source>Usage</source>
        <translation>Aufruf</translation>
    </message>
    <message>
        <source>Advanced options</source>
        <translation>Erweiterte Optionen</translation>
    </message>
    <message>
        <source>Show usage window</source>
        <translation>Fenster mit dem Aufruf zeigen</translation>
    </message>
    <message>
        <source>Open help window</source>
        <translation>Hilfefenster öffnen</translation>
    </message>
    <message>
        <source>Show about window</source>
        <translation>Info-Fenster zeigen</translation>
    </message>
    <message>
        <source>Test Exception: a,m,0,b,c,other</source>
        <translation>Ausnahme testen: a,m,0,b,c,andere</translation>
    </message>
    <message>
        <source>Program usage</source>
        <translation>Programmaufruf</translation>
    </message>
</context>
<context>
    <name>UpDownControl</name>
    <message>
        <source>Increase %1</source>
        <translation>%1 erhöhen</translation>
    </message>
    <message>
        <source>Decrease %1</source>
        <translation>%1 verringern</translation>
    </message>
</context>
</TS>
