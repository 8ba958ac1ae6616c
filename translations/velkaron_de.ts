<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileChooser</name>
    <message>
        <location filename="../src/ui/file/file_chooser.cpp" line="+11"/>
        <source>Hex File (*.hex)</source>
        <translation>Hex-Datei (*.hex)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Velkaron data (*.vkd)</source>
        <translation>Velkaron-Daten (*.vkd)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <location filename="../src/ui/file/file_commands.cpp" line="+37"/>
        <source>Velkaron Configurator</source>
        <translation>Velkaron Configurator</translation>
    </message>
</context>
<context>
    <name>Letters</name>
    <message>
        <location filename="../src/ui/shell/control_sync.cpp" line="+33"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Link Ways Gain</source>
        <translation>&amp;Verstärkung der Wege koppeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Link C&amp;hannels</source>
        <translation>&amp;Kanäle koppeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Notify when offline</source>
        <translation>&amp;Hinweis, wenn offline</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Download configuration at connection</source>
        <translation>Konfiguration beim &amp;Verbinden laden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Browse File</source>
        <translation>Datei &amp;wählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Update</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Hide</source>
        <translation>Aus&amp;blenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <location filename="../src/ui/crossover/crossover_commands.cpp" line="+85"/>
        <source>Download &amp;Configuration</source>
        <translation>&amp;Konfiguration herunterladen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Download configuration to file</source>
        <translation>Konfiguration in &amp;Datei herunterladen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Upload full configuration</source>
        <translation>&amp;Gesamte Konfiguration hochladen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Upload di&amp;fferences</source>
        <translation>&amp;Unterschiede hochladen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Co&amp;mpare with crossover</source>
        <translation>Mit Frequenzweiche &amp;vergleichen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Verify after upload</source>
        <translation>Nach dem Hochladen &amp;prüfen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&amp;Query firmware version</source>
        <translation>&amp;Firmware-Version abfragen</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>COM &amp;Port</source>
        <translation>COM-&amp;Port</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;COM Ports...</source>
        <translation>&amp;COM-Ports...</translation>
    </message>
    <message>
        <location filename="../src/ui/designer/crossover_designer.cpp" line="+67"/>
        <source>Crossover &amp;Designer...</source>
        <translation>Weichen&amp;entwurf...</translation>
    </message>
    <message>
        <location filename="../src/ui/file/file_commands.cpp" line="+17"/>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save &amp;as...</source>
        <translation>Speichern un&amp;ter...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Recent Files</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <location filename="../src/ui/file/preset_commands.cpp" line="+35"/>
        <source>Pre&amp;sets</source>
        <translation>&amp;Voreinstellungen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Choose &amp;Folder...</source>
        <translation>&amp;Ordner wählen...</translation>
    </message>
    <message>
        <location filename="../src/ui/file/sheet_command.cpp" line="+21"/>
        <source>&amp;Print / Export sheet...</source>
        <translation>Einstellblatt drucken / e&amp;xportieren...</translation>
    </message>
    <message>
        <location filename="../src/ui/main_window.cpp" line="+117"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Configure</source>
        <translation>&amp;Konfiguration</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;General Configuration...</source>
        <translation>&amp;Allgemeine Konfiguration...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;About...</source>
        <translation>Üb&amp;er...</translation>
    </message>
    <message>
        <location filename="../src/ui/shell/user_guide.cpp" line="+21"/>
        <source>&amp;User Guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <location filename="../src/ui/plots/measure_commands.cpp" line="+60"/>
        <source>&amp;Measure...</source>
        <translation>&amp;Messen...</translation>
    </message>
    <message>
        <location filename="../src/ui/crossover/update_controller.cpp" line="+60"/>
        <source>Update &amp;Firmware</source>
        <translation>Firmware &amp;aktualisieren</translation>
    </message>
    <message>
        <location filename="../src/ui/plots/plot_coordinator.cpp" line="+40"/>
        <source>&amp;Plots</source>
        <translation>&amp;Diagramme</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <location filename="../src/ui/shell/texts.h" line="+12"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>Panels</name>
    <message>
        <location filename="../src/ui/designer/crossover_designer_dialog.cpp" line="+75"/>
        <source>Bessel</source>
        <translation>Bessel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Butterworth</source>
        <translation>Butterworth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chebishev</source>
        <translation>Tschebyscheff</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Linkwitz-Riley</source>
        <translation>Linkwitz-Riley</translation>
    </message>
</context>
<context>
    <name>ResponseChart</name>
    <message>
        <location filename="../src/ui/plots/response_chart.cpp" line="+41"/>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time (ms)</source>
        <translation>Zeit (ms)</translation>
    </message>
</context>
<context>
    <name>SendGuard</name>
    <message>
        <location filename="../src/ui/crossover/send_guard.cpp" line="+27"/>
        <source>&amp;Send anyway</source>
        <translation>Trotzdem &amp;senden</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+6"/>
        <source>Nothing has been sent. Send it anyway?</source>
        <translation>Es wurde nichts gesendet. Trotzdem senden?</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+6"/>
        <source>Protected way</source>
        <translation>Geschützter Weg</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Nothing sent: the protected ways are not known (the drivers cannot be read)</source>
        <translation>Nichts gesendet: die geschützten Wege sind unbekannt (die Treiber können nicht gelesen werden)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Nothing sent: %1 is protected below %2 Hz</source>
        <translation>Nichts gesendet: %1 ist unter %2 Hz geschützt</translation>
    </message>
</context>
<context>
    <name>UpdateController</name>
    <message>
        <location filename="../src/ui/crossover/update_controller.cpp" line="-31"/>
        <source>&amp;Update</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::ActionGate</name>
    <message>
        <location filename="../src/ui/shell/action_gate.cpp" line="+10"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stop after the command being sent (Esc)</source>
        <translation>Nach dem gerade gesendeten Befehl anhalten (Esc)</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::CompareDialog</name>
    <message>
        <location filename="../src/ui/crossover/compare_dialog.cpp" line="+18"/>
        <source>Compare with crossover</source>
        <translation>Mit Frequenzweiche vergleichen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Differences</source>
        <translation>Unterschiede</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Compare &amp;again</source>
        <translation>&amp;Erneut vergleichen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Upload differences</source>
        <translation>Unterschiede &amp;hochladen</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::ConfigurationDialog</name>
    <message>
        <location filename="../src/ui/panels/configuration_dialog.cpp" line="+19"/>
        <source>General Configuration</source>
        <translation>Allgemeine Konfiguration</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Path</source>
        <translation>&amp;Signalweg</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Main Input</source>
        <translation>&amp;Haupteingang</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input to Way &amp;B</source>
        <translation>Eingang von Weg &amp;B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input to &amp;Way C</source>
        <translation>Eingang von Weg &amp;C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Remote On/Off Sense</source>
        <translation>&amp;Fernein/-aus-Erkennung</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::CrossoverCommands</name>
    <message>
        <location filename="../src/ui/crossover/crossover_commands.cpp" line="-86"/>
        <source>Velkaron Configurator</source>
        <translation>Velkaron Configurator</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Keep and Upload</source>
        <translation>&amp;Behalten und hochladen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save, Then Read</source>
        <translation>&amp;Speichern, dann lesen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Read, Replacing It</source>
        <translation>&amp;Lesen und ersetzen</translation>
    </message>
    <message>
        <location line="+141"/>
        <source>The window holds a configuration read from a crossover, not saved in %1. Connecting to %2 reads the crossover&apos;s configuration into the window, replacing them.</source>
        <translation>Das Fenster enthält eine aus einer Frequenzweiche gelesene Konfiguration, die nicht in %1 gespeichert ist. Das Verbinden mit %2 liest die Konfiguration der Frequenzweiche ins Fenster und ersetzt sie.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The window holds changes that are not saved in %1. Connecting to %2 reads the crossover&apos;s configuration into the window, replacing them.</source>
        <translation>Das Fenster enthält Änderungen, die nicht in %1 gespeichert sind. Das Verbinden mit %2 liest die Konfiguration der Frequenzweiche ins Fenster und ersetzt sie.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep and Upload sends the window to the crossover instead (Upload differences); Save, Then Read keeps them in a file first; Cancel connects without reading or sending anything.</source>
        <translation>„Behalten und hochladen“ sendet stattdessen das Fenster an die Frequenzweiche (Unterschiede hochladen); „Speichern, dann lesen“ sichert sie zuerst in einer Datei; „Abbrechen“ verbindet, ohne etwas zu lesen oder zu senden.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Save Configuration As</source>
        <translation>Konfiguration speichern unter</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Upload</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Upload differences</source>
        <translation>Unterschiede hochladen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::CrossoverDesigner</name>
    <message>
        <location filename="../src/ui/designer/crossover_designer.cpp" line="-43"/>
        <source>Path: Mono. One loudspeaker; the ways of both channels are used where one channel cannot hold it.</source>
        <translation>Signalweg: Mono. Ein Lautsprecher; die Wege beider Kanäle werden genutzt, wo ein Kanal ihn nicht fasst.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Path: Stereo, channels linked. Both channels take the same crossover.</source>
        <translation>Signalweg: Stereo, Kanäle gekoppelt. Beide Kanäle erhalten dieselbe Frequenzweiche.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Path: Stereo. Both channels take the same crossover.</source>
        <translation>Signalweg: Stereo. Beide Kanäle erhalten dieselbe Frequenzweiche.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+149"/>
        <source>Sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <location line="-105"/>
        <source>No way has a driver: give each way its driver&apos;s response file in the plot window&apos;s Drivers... (View &gt; Plots) to fit the design to them.</source>
        <translation>Kein Weg hat ein Chassis: Geben Sie jedem Weg die Frequenzgangdatei seines Treibers im Diagrammfenster unter „Treiber...“ (Ansicht &gt; Diagramme), um den Entwurf an sie anzupassen.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Protected way: %1; a send of it asks first.</source>
        <translation>Geschützter Weg: %1; vor dem Senden wird nachgefragt.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>from %1 Hz to %2 Hz</source>
        <translation>von %1 Hz bis %2 Hz</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Left and Right</source>
        <translation>Links und rechts</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: worst deviation %2: before %3, after %4</source>
        <translation>%1: größte Abweichung %2: vorher %3, nachher %4</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No way that is sent has a driver (while the channels are linked, the left ways&apos; drivers are heard on both): nothing to fit.</source>
        <translation>Kein gesendeter Weg hat ein Chassis (bei gekoppelten Kanälen klingen die Treiber der linken Wege auf beiden): nichts anzupassen.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1, %2: %3 → %4</source>
        <translation>%1, %2: %3 → %4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(the design&apos;s values fit as they are)</source>
        <translation>(die Werte des Entwurfs passen so, wie sie sind)</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Target, %1</source>
        <translation>Ziel, %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Crossover design</source>
        <translation>Weichenentwurf</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Crossover designed and fitted to the drivers; nothing is sent until you upload</source>
        <translation>Frequenzweiche entworfen und an die Treiber angepasst; gesendet wird erst beim Hochladen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crossover designed; nothing is sent until you upload</source>
        <translation>Frequenzweiche entworfen; gesendet wird erst beim Hochladen</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::CrossoverDesignerDialog</name>
    <message>
        <location filename="../src/ui/designer/crossover_designer_dialog.cpp" line="-27"/>
        <location line="+51"/>
        <source>%1 dB/Oct</source>
        <translation>%1 dB/Okt.</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Crossover Designer</source>
        <translation>Weichenentwurf</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>2 ways: woofer and tweeter</source>
        <translation>2 Wege: Tieftöner und Hochtöner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3 ways: woofer, midrange and tweeter</source>
        <translation>3 Wege: Tieftöner, Mitteltöner und Hochtöner</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>User (types and chaining only)</source>
        <translation>Benutzer (nur Typen und Verkettung)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Ripple (dB)</source>
        <translation>&amp;Welligkeit (dB)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Drivers</source>
        <translation>T&amp;reiber</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Alignment</source>
        <translation>&amp;Abstimmung</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Crossover &amp;%1</source>
        <translation>Übernahme &amp;%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, frequency</source>
        <translation>%1, Frequenz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, slope</source>
        <translation>%1, Flankensteilheit</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Loudspeaker</source>
        <translation>Lautsprecher</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Predicted electrical sum</source>
        <translation>Erwartete elektrische Summe</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Flat sum</source>
        <translation>Lineare Summe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Linkwitz-Riley slopes</source>
        <translation>Linkwitz-Riley-Flanken</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Flat: each channel&apos;s acoustic sum flat over the band. Linkwitz-Riley: each way&apos;s acoustic response on the Linkwitz-Riley target of its slopes at the crossover points.</source>
        <translation>Linear: die akustische Summe jedes Kanals ist über das Band linear. Linkwitz-Riley: der akustische Frequenzgang jedes Wegs folgt an den Übernahmepunkten dem Linkwitz-Riley-Ziel seiner Flanken.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Hold crossover frequencies</source>
        <translation>Übernahmefrequenzen &amp;beibehalten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Fit</source>
        <translation>A&amp;npassen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Target</source>
        <translation>&amp;Ziel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Band</source>
        <translation>Ban&amp;d</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>t&amp;o</source>
        <translation>b&amp;is</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>A&amp;pply the fitted values with OK</source>
        <translation>An&amp;gepasste Werte mit OK übernehmen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Chan&amp;ges</source>
        <translation>Änd&amp;erungen</translation>
    </message>
    <message>
        <location line="+135"/>
        <source>&amp;Use %1</source>
        <translation>%1 &amp;verwenden</translation>
    </message>
    <message>
        <location line="-191"/>
        <source>Every section keeps the frequency designed above: the fit changes only Qs, gains, polarity and the all-pass</source>
        <translation>Jede Stufe behält die oben entworfene Frequenz: die Anpassung ändert nur Güten, Verstärkungen, Polarität und den Allpass</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Search the design&apos;s values among those the hardware holds</source>
        <translation>Die Werte des Entwurfs unter denen suchen, die die Hardware einstellen kann</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Band from</source>
        <translation>Band von</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band to</source>
        <translation>Band bis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>At the frequency where two neighbouring ways play equally loud, the phase of each: 0° apart adds them up (+6 dB), 180° apart cancels them</source>
        <translation>Bei der Frequenz, an der zwei benachbarte Wege gleich laut spielen, die Phase jedes Wegs: 0° Abstand addiert sie (+6 dB), 180° Abstand löscht sie aus</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Fit to the drivers</source>
        <translation>An die Treiber anpassen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Writes the design into the window as one step; nothing is sent until you upload</source>
        <translation>Schreibt den Entwurf in einem Schritt ins Fenster; gesendet wird erst beim Hochladen</translation>
    </message>
    <message>
        <location line="+135"/>
        <source>Fitting to the drivers...</source>
        <translation>Anpassung an die Treiber...</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Phase at the crossovers:
</source>
        <translation>Phase an den Übernahmepunkten:
</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Fit searches the design&apos;s values among those the hardware holds.</source>
        <translation>„Anpassen“ sucht die Werte des Entwurfs unter denen, die die Hardware einstellen kann.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The band&apos;s lower end must lie below its upper end.</source>
        <translation>Das untere Ende des Bands muss unter dem oberen liegen.</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::DriversDialog</name>
    <message>
        <location filename="../src/ui/plots/drivers_dialog.cpp" line="+29"/>
        <source>The way plays nothing below this frequency: a send that would leave it louder than -12 dB there asks first, and the plots shade what lies below. Empty: not protected.</source>
        <translation>Der Weg spielt unterhalb dieser Frequenz nichts: vor einem Senden, das ihn dort lauter als -12 dB ließe, wird nachgefragt, und die Diagramme schattieren den Bereich darunter. Leer: nicht geschützt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Protect below (Hz)</source>
        <translation>Schutz unter (Hz)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Drivers</source>
        <translation>Treiber</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Way</source>
        <translation>Weg</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Response file (FRD)</source>
        <translation>Frequenzgangdatei (FRD)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Offset (mm)</source>
        <translation>Versatz (mm)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>none: the way is shown electrical</source>
        <translation>keine: der Weg wird elektrisch gezeigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The driver&apos;s acoustic centre behind the reference plane</source>
        <translation>Das akustische Zentrum des Treibers hinter der Bezugsebene</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wired in reverse</source>
        <translation>Verpolt angeschlossen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The driver is connected with + and - swapped</source>
        <translation>Der Treiber ist mit vertauschtem + und - angeschlossen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Accepts a frequency from 1 to 100000 Hz, or nothing.</source>
        <translation>Nimmt eine Frequenz von 1 bis 100000 Hz an, oder nichts.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Driver Response File</source>
        <translation>Frequenzgangdatei des Treibers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency response (*.frd *.txt);;All files (*)</source>
        <translation>Frequenzgang (*.frd *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>%1 (feeds the next way)</source>
        <translation>%1 (speist den nächsten Weg)</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::FileCommands</name>
    <message>
        <location filename="../src/ui/file/file_commands.cpp" line="+10"/>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Open Configuration File</source>
        <translation>Konfigurationsdatei öffnen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 no longer exists.</source>
        <translation>%1 existiert nicht mehr.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The drivers beside this configuration cannot be read; every way is shown electrical, and the protected ways are not known: every send asks first.
%1</source>
        <translation>Die Treiber zu dieser Konfiguration können nicht gelesen werden; jeder Weg wird elektrisch gezeigt, und die geschützten Wege sind unbekannt: vor jedem Senden wird nachgefragt.
%1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 cannot be read.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 does not exist.</source>
        <translation>%1 existiert nicht.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Save Configuration File As</source>
        <translation>Konfigurationsdatei speichern unter</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::GraphWindow</name>
    <message>
        <location filename="../src/ui/plots/graph_window.cpp" line="+42"/>
        <source>Velkaron Configurator Filter Plots</source>
        <translation>Velkaron Configurator – Filterdiagramme</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Left Channel</source>
        <translation>Linker Kanal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right Channel</source>
        <translation>Rechter Kanal</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::LevelMeter</name>
    <message>
        <location filename="../src/ui/plots/measure_dialog.cpp" line="+55"/>
        <source>Input 1 (microphone): its level during the level check and the sweep, in dBFS</source>
        <translation>Eingang 1 (Mikrofon): sein Pegel während der Pegelprüfung und des Sweeps, in dBFS</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input 1 level</source>
        <translation>Pegel an Eingang 1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 dBFS</source>
        <translation>%1 dBFS</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>silent</source>
        <translation>still</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::MainWindow</name>
    <message>
        <location filename="../src/ui/main_window.cpp" line="-83"/>
        <source>Way panels</source>
        <translation>Wegfelder</translation>
    </message>
    <message>
        <location line="+85"/>
        <source>Velkaron Configurator
Version %1</source>
        <translation>Velkaron Configurator
Version %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Velkaron Configurator</source>
        <translation>Velkaron Configurator</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Port: %1</source>
        <translation>Port: %1</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::MeasureCommands</name>
    <message>
        <location filename="../src/ui/plots/measure_commands.cpp" line="-22"/>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>No sound device that plays and records was found: connect the sound card, then press Refresh.</source>
        <translation>Es wurde kein Audiogerät gefunden, das wiedergibt und aufnimmt: Schließen Sie die Soundkarte an und wählen Sie dann „Aktualisieren“.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No sound device: connect the sound card, then press Refresh.</source>
        <translation>Kein Audiogerät: Schließen Sie die Soundkarte an und wählen Sie dann „Aktualisieren“.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choose the crossover&apos;s port first (COM Port &gt; COM Ports...).</source>
        <translation>Wählen Sie zuerst den Port der Frequenzweiche (COM-Port &gt; COM-Ports...).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A short quiet sweep (-40 dBFS) that proposes the sweep&apos;s level, never above the limit</source>
        <translation>Ein kurzer leiser Sweep (-40 dBFS), der den Pegel des Sweeps vorschlägt, nie über der Grenze</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measure the finished loudspeaker and lay it over the predicted sum in the plot window</source>
        <translation>Den fertigen Lautsprecher messen und über die berechnete Summe im Diagrammfenster legen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measure the loudspeaker first.</source>
        <translation>Messen Sie zuerst den Lautsprecher.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the last measurement of the loudspeaker as an FRD file</source>
        <translation>Die letzte Messung des Lautsprechers als FRD-Datei speichern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Measuring each way mutes the other ways on the crossover.</source>
        <translation>Beim Messen jedes Wegs werden die anderen Wege der Frequenzweiche stummgeschaltet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measuring each way needs the loopback reference on input 2: it times the drivers.</source>
        <translation>Das Messen jedes Wegs braucht die Loopback-Referenz an Eingang 2: Sie liefert die Laufzeiten der Treiber.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Each way alone, the other ways muted on the crossover and given back afterwards; the results become the drivers, with their offsets</source>
        <translation>Jeder Weg allein, die anderen Wege der Frequenzweiche stummgeschaltet und danach zurückgegeben; die Ergebnisse werden die Treiber, mit ihren Versätzen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No way has a driver yet: Measure each way first (or give the drivers in the plot window&apos;s Drivers...).</source>
        <translation>Noch kein Weg hat einen Treiber: Messen Sie zuerst jeden Weg (oder geben Sie die Treiber im Diagrammfenster unter „Treiber...“ an).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fit the crossover&apos;s values to the drivers (a flat sum from 150 Hz to 10 kHz); nothing is sent</source>
        <translation>Die Werte der Frequenzweiche an die Treiber anpassen (eine ebene Summe von 150 Hz bis 10 kHz); nichts wird gesendet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send what differs from the crossover (File &gt; Upload differences)</source>
        <translation>Senden, was von der Frequenzweiche abweicht (Datei &gt; Unterschiede hochladen)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Measure the loudspeaker first: Measure again compares with that measurement.</source>
        <translation>Messen Sie zuerst den Lautsprecher: „Erneut messen“ vergleicht mit dieser Messung.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measure the loudspeaker again and compare its sum with the measurement before</source>
        <translation>Den Lautsprecher erneut messen und seine Summe mit der Messung davor vergleichen</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Input 1 peaked at %1 dBFS: the sweep&apos;s level is set to %2 dBFS.</source>
        <translation>Eingang 1 erreichte höchstens %1 dBFS: Der Pegel des Sweeps ist auf %2 dBFS gesetzt.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Level checked</source>
        <translation>Pegel geprüft</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Checking the level: a quiet sweep at -40 dBFS...</source>
        <translation>Pegelprüfung: ein leiser Sweep mit -40 dBFS...</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Measuring the loudspeaker again...</source>
        <translation>Der Lautsprecher wird erneut gemessen...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measuring the loudspeaker...</source>
        <translation>Der Lautsprecher wird gemessen...</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Measurement stopped</source>
        <translation>Messung angehalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement failed</source>
        <translation>Messung fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The measurement gave no response to show: %1</source>
        <translation>Die Messung ergab keinen darstellbaren Frequenzgang: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Measured: gate %1 ms (%2), response from %3 to %4. It is shown over the predicted sum in the plot window.</source>
        <translation>Gemessen: Zeitfenster %1 ms (%2), Frequenzgang von %3 bis %4. Er wird im Diagrammfenster über der berechneten Summe gezeigt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>before the first reflection</source>
        <translation>vor der ersten Reflexion</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>as set</source>
        <translation>wie eingestellt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Loudspeaker measured</source>
        <translation>Lautsprecher gemessen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Sum within ±%1 dB from %2 to %3</source>
        <translation>Summe innerhalb ±%1 dB von %2 bis %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, was ±%2 dB</source>
        <translation>%1, vorher ±%2 dB</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save Measured Response</source>
        <translation>Gemessenen Frequenzgang speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Frequency response (*.frd)</source>
        <translation>Frequenzgang (*.frd)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The measurement is written to %1</source>
        <translation>Die Messung ist in %1 geschrieben</translation>
    </message>
    <message>
        <location filename="../src/ui/plots/measure_loop_steps.cpp" line="+44"/>
        <source>Reading the crossover...</source>
        <translation>Die Frequenzweiche wird gelesen...</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>%1: no driver response could be divided out of the measurement.</source>
        <translation>%1: Aus der Messung ließ sich kein Frequenzgang des Treibers herausrechnen.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1: %2 mm%3</source>
        <translation>%1: %2 mm%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, inverted</source>
        <translation>, invertiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The drivers are written to %1 and are now the ways&apos; drivers. Offsets: %2.</source>
        <translation>Die Treiber sind in %1 geschrieben und sind jetzt die Treiber der Wege. Versätze: %2.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Left and Right</source>
        <translation>Links und rechts</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: predicted sum within ±%2 dB from %3 to %4, was ±%5 dB</source>
        <translation>%1: berechnete Summe innerhalb ±%2 dB von %3 bis %4, vorher ±%5 dB</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No way that is sent has a driver: nothing to fit.</source>
        <translation>Kein gesendeter Weg hat einen Treiber: nichts anzupassen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fit to measurement</source>
        <translation>An Messung anpassen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The values fit as they are.</source>
        <translation>Die Werte passen so, wie sie sind.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n value(s) changed; nothing is sent until you upload.</source>
        <translation>
            <numerusform>%n Wert geändert; gesendet wird erst beim Hochladen.</numerusform>
            <numerusform>%n Werte geändert; gesendet wird erst beim Hochladen.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fitted to the measurement; nothing is sent until you upload</source>
        <translation>An die Messung angepasst; gesendet wird erst beim Hochladen</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::MeasureDialog</name>
    <message>
        <location filename="../src/ui/plots/measure_dialog.cpp" line="+43"/>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The sound card: output 1 to the amplifier, input 1 the microphone, output 1 wired back to input 2 (the loopback reference)</source>
        <translation>Die Soundkarte: Ausgang 1 zum Verstärker, Eingang 1 das Mikrofon, Ausgang 1 zurück an Eingang 2 (die Loopback-Referenz)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Look for sound devices again</source>
        <translation>Erneut nach Audiogeräten suchen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refresh the sound devices</source>
        <translation>Audiogeräte aktualisieren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+176"/>
        <source>The channel the microphone hears</source>
        <translation>Der Kanal, den das Mikrofon hört</translation>
    </message>
    <message>
        <location line="-172"/>
        <source>Clipping</source>
        <translation>Übersteuert</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Input 1 reached full scale: lower the level or the microphone&apos;s gain</source>
        <translation>Eingang 1 hat Vollaussteuerung erreicht: Senken Sie den Pegel oder die Verstärkung des Mikrofons</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Check &amp;level</source>
        <translation>&amp;Pegel prüfen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A short quiet sweep (-40 dBFS) that proposes the sweep&apos;s level, never above the limit</source>
        <translation>Ein kurzer leiser Sweep (-40 dBFS), der den Pegel des Sweeps vorschlägt, nie über der Grenze</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <source>Sound device</source>
        <translation>Audiogerät</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Device:</source>
        <translation>&amp;Gerät:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>C&amp;hannel:</source>
        <translation>&amp;Kanal:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Channel measured</source>
        <translation>Gemessener Kanal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Input 1:</source>
        <translation>Eingang 1:</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+2"/>
        <source> dBFS</source>
        <translation> dBFS</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>The sweep&apos;s peak level; never above the limit</source>
        <translation>Der Spitzenpegel des Sweeps; nie über der Grenze</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The loudest sweep this dialog plays: a sweep above it is refused before anything plays</source>
        <translation>Der lauteste Sweep, den dieser Dialog spielt: Ein lauterer wird abgelehnt, bevor etwas erklingt</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source> Hz</source>
        <translation> Hz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lowered to what the sound card&apos;s rate can play</source>
        <translation>Abgesenkt auf das, was die Abtastrate der Soundkarte wiedergeben kann</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The impulse response is cut this long after the direct sound: the room&apos;s reflections are left out, and with them what lies below about 1/gate (5 ms: 200 Hz)</source>
        <translation>Die Impulsantwort wird so lange nach dem Direktschall abgeschnitten: Die Reflexionen des Raums bleiben draußen, und mit ihnen, was unter etwa 1/Fenster liegt (5 ms: 200 Hz)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Au&amp;tomatic</source>
        <translation>Au&amp;tomatisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The gate ends before the first reflection the measurement finds</source>
        <translation>Das Zeitfenster endet vor der ersten Reflexion, die die Messung findet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gate automatic</source>
        <translation>Zeitfenster automatisch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Loop&amp;back reference on input 2</source>
        <translation>&amp;Loopback-Referenz an Eingang 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Output 1 wired back to input 2: the sound card&apos;s own response and latency are divided out; measuring each way needs it to time the drivers</source>
        <translation>Ausgang 1 zurück an Eingang 2: Frequenzgang und Latenz der Soundkarte werden herausgerechnet; das Messen jedes Wegs braucht sie für die Laufzeiten der Treiber</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sweep</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sweep le&amp;vel:</source>
        <translation>S&amp;weep-Pegel:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sweep level (dBFS)</source>
        <translation>Sweep-Pegel (dBFS)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>L&amp;imit:</source>
        <translation>Gren&amp;ze:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Level limit (dBFS)</source>
        <translation>Pegelgrenze (dBFS)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sweep from (Hz)</source>
        <translation>Sweep von (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>T&amp;o:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sweep to (Hz)</source>
        <translation>Sweep bis (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Le&amp;ngth:</source>
        <translation>&amp;Dauer:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sweep length (s)</source>
        <translation>Sweep-Dauer (s)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Gate:</source>
        <translation>Zeit&amp;fenster:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Gate (ms)</source>
        <translation>Zeitfenster (ms)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Measure</source>
        <translation>&amp;Messen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measure the finished loudspeaker and lay it over the predicted sum in the plot window</source>
        <translation>Den fertigen Lautsprecher messen und über die berechnete Summe im Diagrammfenster legen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save FRD...</source>
        <translation>FRD &amp;speichern...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measure each &amp;way</source>
        <translation>&amp;Jeden Weg messen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fit to m&amp;easurement</source>
        <translation>An Messung anpass&amp;en</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>U&amp;pload differences</source>
        <translation>&amp;Unterschiede hochladen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measure &amp;again</source>
        <translation>Er&amp;neut messen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measure and fit</source>
        <translation>Messen und anpassen</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Measurement progress</source>
        <translation>Fortschritt der Messung</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop the sound at once (Esc); a crossover measured way by way is given back what it held</source>
        <translation>Den Ton sofort anhalten (Esc); eine Frequenzweiche, die Weg für Weg gemessen wird, erhält zurück, was sie hatte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close; a running measurement is stopped</source>
        <translation>Schließen; eine laufende Messung wird angehalten</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1 outputs, %2 inputs</source>
        <translation>%1 Ausgänge, %2 Eingänge</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The channels are linked: the left panels stand for both</source>
        <translation>Die Kanäle sind gekoppelt: Die linken Felder gelten für beide</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::PanelCoordinator</name>
    <message>
        <location filename="../src/ui/panels/panel_coordinator.cpp" line="+51"/>
        <location line="+9"/>
        <location line="+2"/>
        <source>General Configuration</source>
        <translation>Allgemeine Konfiguration</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Link Ways Gain</source>
        <translation>Verstärkung der Wege koppeln</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Link Channels</source>
        <translation>Kanäle koppeln</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Filter Type of %1</source>
        <translation>Filtertyp von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filter Design of %1</source>
        <translation>Filterentwurf von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ripple of %1</source>
        <translation>Welligkeit von %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Notch 1 of %1</source>
        <translation>Kerbfilter 1 von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notch 2 of %1</source>
        <translation>Kerbfilter 2 von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All-pass of %1</source>
        <translation>Allpass von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Polarity of %1</source>
        <translation>Polarität von %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Design of %1</source>
        <translation>Entwurf von %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Entry in %1</source>
        <translation>Eingabe in %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Apply of %1</source>
        <translation>Übernehmen von %1</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::PlotControls</name>
    <message>
        <location filename="../src/ui/plots/plot_controls.cpp" line="+18"/>
        <source>Magnitude</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Group Delay</source>
        <translation>Gruppenlaufzeit</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Step</source>
        <translation>Sprungantwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The view: level, phase or group delay over frequency, or the step response over time</source>
        <translation>Die Ansicht: Pegel, Phase oder Gruppenlaufzeit über der Frequenz, oder die Sprungantwort über der Zeit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sum</source>
        <translation>&amp;Summe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Acoustic</source>
        <translation>&amp;Akustisch</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Range...</source>
        <translation>&amp;Bereich...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reset &amp;Zoom</source>
        <translation>&amp;Zoom zurücksetzen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Drivers...</source>
        <translation>&amp;Treiber...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Measure...</source>
        <translation>&amp;Messen...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Export Way as FRD</source>
        <translation>Weg als FRD e&amp;xportieren</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>&amp;Measured Response...</source>
        <translation>&amp;Gemessener Frequenzgang...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Measured Response, Left Channel...</source>
        <translation>&amp;Gemessener Frequenzgang, linker Kanal...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measured Response, &amp;Right Channel...</source>
        <translation>Gemessener Frequenzgang, &amp;rechter Kanal...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Remo&amp;ve Measured Response</source>
        <translation>Gemessenen Frequenzgang &amp;entfernen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save &amp;Plot...</source>
        <translation>Diagramm &amp;speichern...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save &amp;Data...</source>
        <translation>&amp;Daten speichern...</translation>
    </message>
    <message>
        <location line="-83"/>
        <source>What the listener hears: each way through its driver</source>
        <translation>Was der Hörer hört: jeder Weg über seinen Treiber</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No smoothing</source>
        <translation>Keine Glättung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1/%1 oct</source>
        <translation>1/%1 Okt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Smoothing</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Smoothing of the acoustic curves: the driver files and a measured response are averaged over a fraction of an octave</source>
        <translation>Glättung der akustischen Kurven: die Treiberdateien und ein gemessener Frequenzgang werden über einen Bruchteil einer Oktave gemittelt</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Back to the full ranges (also a double or right click on a chart)</source>
        <translation>Zurück zu den vollen Bereichen (auch Doppel- oder Rechtsklick auf ein Diagramm)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Measure the loudspeaker through the sound card, each way through the crossover, and fit the crossover to the measurement</source>
        <translation>Den Lautsprecher über die Soundkarte messen, jeden Weg durch die Frequenzweiche, und die Frequenzweiche an die Messung anpassen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>A measured response of the finished loudspeaker; the picture, the data or a way&apos;s response as a file</source>
        <translation>Ein gemessener Frequenzgang des fertigen Lautsprechers; das Bild, die Daten oder der Frequenzgang eines Wegs als Datei</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>A way&apos;s response as an FRD file (for REW or VituixCAD), as the view shows it: acoustic or electrical</source>
        <translation>Der Frequenzgang eines Wegs als FRD-Datei (für REW oder VituixCAD), wie die Ansicht ihn zeigt: akustisch oder elektrisch</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>(no way to export)</source>
        <translation>(kein Weg zum Exportieren)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The vertical range is as typed; Range... takes it back to automatic</source>
        <translation>Der senkrechte Bereich ist wie eingegeben; „Bereich...“ stellt ihn wieder auf automatisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type the vertical range (such as 60 to 100 dB); it stays until set back to automatic</source>
        <translation>Den senkrechten Bereich eingeben (etwa 60 bis 100 dB); er bleibt, bis er wieder auf automatisch gestellt wird</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::PlotCoordinator</name>
    <message>
        <location filename="../src/ui/plots/plot_coordinator.cpp" line="+134"/>
        <source>These driver files cannot be read; their ways are shown electrical:</source>
        <translation>Diese Treiberdateien können nicht gelesen werden; ihre Wege werden elektrisch gezeigt:</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Driver Response File</source>
        <translation>Frequenzgangdatei des Treibers</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+42"/>
        <source>Frequency response (*.frd *.txt)</source>
        <translation>Frequenzgang (*.frd *.txt)</translation>
    </message>
    <message>
        <location line="-42"/>
        <location line="+42"/>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Drivers</source>
        <translation>Treiber</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>These driver files cannot be read; their ways keep the drivers they had:</source>
        <translation>Diese Treiberdateien können nicht gelesen werden; ihre Wege behalten ihre bisherigen Treiber:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Measured Response</source>
        <translation>Gemessener Frequenzgang</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Measured Response, Right Channel</source>
        <translation>Gemessener Frequenzgang, rechter Kanal</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>This measured response cannot be read:</source>
        <translation>Dieser gemessene Frequenzgang kann nicht gelesen werden:</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Export %1 as FRD</source>
        <translation>%1 als FRD exportieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Frequency response (*.frd)</source>
        <translation>Frequenzgang (*.frd)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 written to %2</source>
        <translation>%1 geschrieben nach %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save Plot</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SVG image (*.svg)</source>
        <translation>SVG-Bild (*.svg)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save Plot Data</source>
        <translation>Diagrammdaten speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CSV table (*.csv)</source>
        <translation>CSV-Tabelle (*.csv)</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::PlotRangeDialog</name>
    <message>
        <location filename="../src/ui/plots/plot_range_dialog.cpp" line="+36"/>
        <source>Vertical Range</source>
        <translation>Senkrechter Bereich</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Top:</source>
        <translation>&amp;Oben:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Bottom:</source>
        <translation>&amp;Unten:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The range that fits the curves, as they change</source>
        <translation>Der Bereich, der zu den Kurven passt, wie sie sich ändern</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1: as typed</source>
        <translation>%1: wie eingegeben</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: automatic</source>
        <translation>%1: automatisch</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Type the top and the bottom as numbers, the top above the bottom (for example 100 and 60).</source>
        <translation>Oben und unten als Zahlen eingeben, oben über unten (zum Beispiel 100 und 60).</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::PresetCommands</name>
    <message>
        <location filename="../src/ui/file/preset_commands.cpp" line="-9"/>
        <source>Presets Folder</source>
        <translation>Ordner der Voreinstellungen</translation>
    </message>
    <message numerus="yes">
        <location line="+49"/>
        <source>%n more not listed (choose a folder with fewer)</source>
        <translation>
            <numerusform>%n weitere nicht aufgeführt (einen Ordner mit weniger wählen)</numerusform>
            <numerusform>%n weitere nicht aufgeführt (einen Ordner mit weniger wählen)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No folder chosen</source>
        <translation>Kein Ordner gewählt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No configurations in %1</source>
        <translation>Keine Konfigurationen in %1</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>The crossover did not take the preset %1: it answered &quot;%2&quot; to &quot;%3&quot; (%4 of %5 commands refused). It may hold part of the preset; the window is as it was.</source>
        <translation>Die Frequenzweiche hat die Voreinstellung %1 nicht übernommen: sie antwortete „%2“ auf „%3“ (%4 von %5 Befehlen abgelehnt). Sie kann einen Teil der Voreinstellung enthalten; das Fenster ist unverändert.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The crossover did not take the preset %1; the window is as it was.</source>
        <translation>Die Frequenzweiche hat die Voreinstellung %1 nicht übernommen; das Fenster ist unverändert.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The drivers beside this preset cannot be read; every way is shown electrical, and the protected ways are not known: every send asks first.
%1</source>
        <translation>Die Treiber zu dieser Voreinstellung können nicht gelesen werden; jeder Weg wird elektrisch gezeigt, und die geschützten Wege sind unbekannt: vor jedem Senden wird nachgefragt.
%1</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::PreviewChart</name>
    <message>
        <location filename="../src/ui/designer/preview_chart.cpp" line="+39"/>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::SerialPortsDialog</name>
    <message>
        <location filename="../src/ui/crossover/serial_ports_dialog.cpp" line="+21"/>
        <source>COM Ports</source>
        <translation>COM-Ports</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>COM &amp;Ports</source>
        <translation>COM-&amp;Ports</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>used last</source>
        <translation>zuletzt benutzt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 (used last)</source>
        <translation>%1 (zuletzt benutzt)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Used last: %1</source>
        <translation>Zuletzt benutzt: %1</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::SheetCommand</name>
    <message>
        <location filename="../src/ui/file/sheet_command.cpp" line="+12"/>
        <source>The settings sheet needs every driver&apos;s file; these cannot be read:</source>
        <translation>Das Einstellblatt braucht die Datei jedes Treibers; diese können nicht gelesen werden:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Settings Sheet</source>
        <translation>Einstellblatt exportieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The settings sheet could not be made.</source>
        <translation>Das Einstellblatt konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Settings sheet written to %1</source>
        <translation>Einstellblatt geschrieben nach %1</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::SlopeSelectionDialog</name>
    <message>
        <location filename="../src/ui/panels/slope_selection_dialog.cpp" line="+17"/>
        <source>Velkaron Slope Selection</source>
        <translation>Velkaron – Flankenwahl</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Please choose the slopes to design</source>
        <translation>Bitte die zu entwerfenden Flanken wählen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Low Pass</source>
        <translation>&amp;Tiefpass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;High Pass</source>
        <translation>&amp;Hochpass</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::UpdateController</name>
    <message>
        <location filename="../src/ui/crossover/update_controller.cpp" line="+46"/>
        <source>Open Update File</source>
        <translation>Aktualisierungsdatei öffnen</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Velkaron Configurator</source>
        <translation>Velkaron Configurator</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A firmware update is under way. Closing now leaves the crossover without working firmware until it is updated again.</source>
        <translation>Eine Firmware-Aktualisierung läuft. Wird jetzt geschlossen, bleibt die Frequenzweiche ohne funktionierende Firmware, bis sie erneut aktualisiert wird.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Keep updating</source>
        <translation>&amp;Weiter aktualisieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Close anyway</source>
        <translation>Trotzdem &amp;schließen</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::UpdateFirmwareDialog</name>
    <message>
        <location filename="../src/ui/crossover/update_dialog.cpp" line="+51"/>
        <source>&amp;Firmware file (.hex):</source>
        <translation>&amp;Firmware-Datei (.hex):</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Update - %1</source>
        <translation>Aktualisierung - %1</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::UserGuide</name>
    <message>
        <location filename="../src/ui/shell/user_guide.cpp" line="+15"/>
        <source>The User Guide cannot be read: %1 is missing. Install the program again.</source>
        <translation>Das Benutzerhandbuch kann nicht gelesen werden: %1 fehlt. Bitte das Programm neu installieren.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Velkaron Configurator User Guide</source>
        <translation>Velkaron Configurator – Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>velkaron::ui::WayPanel</name>
    <message>
        <location filename="../src/ui/panels/way_panel.cpp" line="+122"/>
        <source>Crossover Designer: the whole loudspeaker at once, fitted to its drivers</source>
        <translation>Weichenentwurf: der ganze Lautsprecher auf einmal, an seine Treiber angepasst</translation>
    </message>
    <message>
        <location line="+95"/>
        <source>Crossover Designer</source>
        <translation>Weichenentwurf</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Accepts %1.</source>
        <translation>Nimmt %1 an.</translation>
    </message>
</context>
</TS>
