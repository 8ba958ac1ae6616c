<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Chart</name>
    <message>
        <location filename="../src/plots/chart_summary.cpp" line="+45"/>
        <source>%1 over %2.</source>
        <translation>%1 über %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No curve is drawn.</source>
        <translation>Es ist keine Kurve gezeichnet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+10"/>
        <source>Curves: %1.</source>
        <translation>Kurven: %1.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>%1 and %2 cross at %3, %4 dB.</source>
        <translation>%1 und %2 kreuzen sich bei %3, %4 dB.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 lies between %2 and %3 dB from %4 to %5.</source>
        <translation>%1 liegt von %4 bis %5 zwischen %2 und %3 dB.</translation>
    </message>
</context>
<context>
    <name>Compare</name>
    <message>
        <location filename="../src/readback/compare.cpp" line="+42"/>
        <source>checked</source>
        <translation>aktiviert</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>unchecked</source>
        <translation>nicht aktiviert</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>%1 (not accepted by Apply)</source>
        <translation>%1 (von Übernehmen nicht angenommen)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+1"/>
        <source>%1 (tap %2)</source>
        <translation>%1 (Abgriff %2)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>a type the window does not know</source>
        <translation>ein Typ, den das Fenster nicht kennt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none: the way is part of a chain</source>
        <translation>keiner: der Weg ist Teil einer Kette</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>%1, its sections wired otherwise</source>
        <translation>%1, seine Stufen anders verschaltet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>%1, %2: window %3, crossover %4</source>
        <translation>%1, %2: Fenster %3, Frequenzweiche %4</translation>
    </message>
    <message>
        <location filename="../src/readback/in_step.cpp" line="+97"/>
        <source>Crossover: not known to match (not compared since the window or the port changed)</source>
        <translation>Frequenzweiche: Übereinstimmung unbekannt (nicht verglichen, seit sich das Fenster oder der Anschluss geändert hat)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Crossover: matches the window</source>
        <translation>Frequenzweiche: stimmt mit dem Fenster überein</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+36"/>
        <source>Crossover: differs in %1</source>
        <translation>Frequenzweiche: weicht ab in %1</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>; changed since: %1</source>
        <translation>; seitdem geändert: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 places</source>
        <translation>%1 Stellen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 ways</source>
        <translation>%1 Wegen</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+24"/>
        <source>The crossover holds what the window shows</source>
        <translation>Die Frequenzweiche enthält, was das Fenster zeigt</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>The crossover differs in %1</source>
        <translation>Die Frequenzweiche weicht ab in %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Crossover: not compared</source>
        <translation>Frequenzweiche: nicht verglichen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Crossover: matches</source>
        <translation>Frequenzweiche: stimmt überein</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>; changed since</source>
        <translation>; seitdem geändert</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The crossover differs from the window in %1</source>
        <translation>Die Frequenzweiche weicht vom Fenster ab in %1</translation>
    </message>
</context>
<context>
    <name>Design</name>
    <message>
        <location filename="../src/design/design_flow.cpp" line="+68"/>
        <source>Wrong argument: the design Frequency of %1 takes whole hertz from 45 to 25000 (digits only).</source>
        <translation>Falsche Eingabe: Die Entwurfsfrequenz von %1 nimmt ganze Hertz von 45 bis 25000 (nur Ziffern).</translation>
    </message>
    <message>
        <location filename="../src/design/design_flow.h" line="+18"/>
        <source>Linkwitz-Riley needs an even slope (12, 24, 36, 48, 60 or 72 dB/Oct): choose another slope or alignment.</source>
        <translation>Linkwitz-Riley braucht eine gerade Flankensteilheit (12, 24, 36, 48, 60 oder 72 dB/Okt.): Wählen Sie eine andere Flankensteilheit oder Abstimmung.</translation>
    </message>
</context>
<context>
    <name>Designer</name>
    <message>
        <location filename="../src/design/crossover.cpp" line="+42"/>
        <source>Chebyshev %1 dB</source>
        <translation>Tschebyscheff %1 dB</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+3"/>
        <source>%1 dB/Oct</source>
        <translation>%1 dB/Okt.</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>its %1 needs %2, which takes two chained ways</source>
        <translation>sein %1 braucht %2, wofür zwei verkettete Wege nötig sind</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>its %1 needs %2, which takes three chained ways</source>
        <translation>sein %1 braucht %2, wofür drei verkettete Wege nötig sind</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>its %1 needs %2, which no way or chain of ways offers</source>
        <translation>sein %1 braucht %2, was kein Weg und keine Kette von Wegen bietet</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>a channel has three ways, and each of its %1 drivers needs a way or chain of its own</source>
        <translation>ein Kanal hat drei Wege, und jedes seiner %1 Chassis braucht einen eigenen Weg oder eine eigene Kette</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1-way crossover at %2</source>
        <translation>%1-Wege-Frequenzweiche mit %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2-way crossover at %3</source>
        <translation>%1-%2-Wege-Frequenzweiche mit %3</translation>
    </message>
    <message>
        <location line="+12"/>
        <source> What fits in %1: %2 (%3).</source>
        <translation> Was in %1 passt: %2 (%3).</translation>
    </message>
    <message>
        <location line="+12"/>
        <source> In Mono (one loudspeaker on the ways of both channels) it fits as asked, on %1.</source>
        <translation> In Mono (ein Lautsprecher an den Wegen beider Kanäle) passt es wie gewünscht, auf %1.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>%1, %2: the alignment asks for %3 Hz, below the %4 Hz the hardware holds; it takes %4 Hz.</source>
        <translation>%1, %2: Die Abstimmung verlangt %3 Hz, unter den %4 Hz, die die Hardware kann; sie nimmt %4 Hz.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, %2: the alignment asks for %3 Hz, above the %4 Hz the hardware holds; it takes %4 Hz.</source>
        <translation>%1, %2: Die Abstimmung verlangt %3 Hz, über den %4 Hz, die die Hardware kann; sie nimmt %4 Hz.</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>woofer</source>
        <translation>Tieftöner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>midrange</source>
        <translation>Mitteltöner</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>tweeter</source>
        <translation>Hochtöner</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The designer lays out two or three drivers.</source>
        <translation>Der Entwurf plant zwei oder drei Chassis.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A %1-way crossover has %2 crossover point: give a slope and a frequency for it.</source>
        <translation>Eine %1-Wege-Frequenzweiche hat %2 Übernahmepunkt: Geben Sie dafür eine Flankensteilheit und eine Frequenz an.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A %1-way crossover has %2 crossover points: give a slope and a frequency for each.</source>
        <translation>Eine %1-Wege-Frequenzweiche hat %2 Übernahmepunkte: Geben Sie für jeden eine Flankensteilheit und eine Frequenz an.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; is no alignment of the Filter Design box.</source>
        <translation>„%1“ ist keine Abstimmung des Felds Filterentwurf.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>A crossover frequency is a whole number of hertz from 45 to 25000; %1 Hz is not.</source>
        <translation>Eine Übernahmefrequenz ist eine ganze Zahl von Hertz von 45 bis 25000; %1 Hz ist es nicht.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The crossover frequencies must rise: the hardware holds %1 Hz as %2 Hz and %3 Hz as %4 Hz.</source>
        <translation>Die Übernahmefrequenzen müssen steigen: Die Hardware setzt %1 Hz als %2 Hz und %3 Hz als %4 Hz um.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Linkwitz-Riley needs an even slope (12, 24, 36, 48, 60 or 72 dB/Oct); %1 dB/Oct is odd.</source>
        <translation>Linkwitz-Riley braucht eine gerade Flankensteilheit (12, 24, 36, 48, 60 oder 72 dB/Okt.); %1 dB/Okt. ist ungerade.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Slopes are multiples of 6 dB/Oct from 6 to %1; %2 dB/Oct is not one.</source>
        <translation>Flankensteilheiten sind Vielfache von 6 dB/Okt. von 6 bis %1; %2 dB/Okt. ist keines.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The hardware cannot hold a %1 in %2: %3, even over the ways of both channels.</source>
        <translation>Die Hardware kann keine %1 in %2 umsetzen: %3, auch nicht über die Wege beider Kanäle.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The hardware cannot hold a %1 in %2: %3.</source>
        <translation>Die Hardware kann keine %1 in %2 umsetzen: %3.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 (Left and Right alike)</source>
        <translation>%1 (links und rechts gleich)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The %1 on %2: %3.</source>
        <translation>Der %1 an %2: %3.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>One channel cannot hold it (%1): in Mono the loudspeaker takes the ways of both channels.</source>
        <translation>Ein Kanal reicht dafür nicht (%1): In Mono nimmt der Lautsprecher die Wege beider Kanäle.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 feeds no driver: &quot;%2&quot; at %3 dB, so that it plays nothing.</source>
        <translation>%1 speist kein Chassis: „%2“ mit %3 dB, damit er nichts wiedergibt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 feed no driver: &quot;%2&quot; at %3 dB, so that they play nothing.</source>
        <translation>%1 speisen kein Chassis: „%2“ mit %3 dB, damit sie nichts wiedergeben.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The crossover at %1 Hz is at %2 Hz: the nearest frequency the hardware holds.</source>
        <translation>Die Übernahme bei %1 Hz liegt bei %2 Hz: die nächste Frequenz, die die Hardware kann.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>%1 is set Inverting: the sum then strays %2 from flat, %3 with every way in phase.</source>
        <translation>%1 wird invertiert: Die Summe weicht dann %2 vom linearen Verlauf ab, %3 mit allen Wegen gleichphasig.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 are set Inverting: the sum then strays %2 from flat, %3 with every way in phase.</source>
        <translation>%1 werden invertiert: Die Summe weicht dann %2 vom linearen Verlauf ab, %3 mit allen Wegen gleichphasig.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The electrical sum from 20 Hz to 20 kHz lies between %1 and %2.</source>
        <translation>Die elektrische Summe von 20 Hz bis 20 kHz liegt zwischen %1 und %2.</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <location filename="../src/model/effects.cpp" line="+11"/>
        <location filename="../src/readback/compare.cpp" line="+58"/>
        <location filename="../src/device/firmware.cpp" line="+194"/>
        <location filename="../src/device/serial_link.cpp" line="+346"/>
        <location filename="../src/device/way_commands.cpp" line="+119"/>
        <source>COM port is offline</source>
        <translation>COM-Anschluss ist offline</translation>
    </message>
    <message>
        <location filename="../src/design/design_flow.cpp" line="+11"/>
        <location filename="../src/device/way_commands.cpp" line="-36"/>
        <source>Argument out of range</source>
        <translation>Wert außerhalb des Bereichs</translation>
    </message>
    <message>
        <location filename="../src/readback/compare.cpp" line="-26"/>
        <location filename="../src/device/config_commands.cpp" line="+33"/>
        <location filename="../src/device/firmware.cpp" line="-175"/>
        <location filename="../src/device/way_commands.cpp" line="+5"/>
        <source>COM protocol error!</source>
        <translation>COM-Protokollfehler!</translation>
    </message>
    <message>
        <location filename="../src/device/commands.cpp" line="+123"/>
        <source>the Path</source>
        <translation>den Pfad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the Remote On/Off Sense</source>
        <translation>die Fernein-/ausschaltung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the Main Input</source>
        <translation>den Haupteingang</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the Input to Way B</source>
        <translation>den Eingang von Weg B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the Input to Way C</source>
        <translation>den Eingang von Weg C</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the gain of every way</source>
        <translation>die Verstärkung aller Wege</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Way %1 Left and Right</source>
        <translation>Weg %1 links und rechts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the filter type of %1</source>
        <translation>den Filtertyp von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the gain of %1</source>
        <translation>die Verstärkung von %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>the %1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the request for its configuration</source>
        <translation>die Abfrage ihrer Konfiguration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the request for its firmware version</source>
        <translation>die Abfrage ihrer Firmware-Version</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the command setting %1</source>
        <translation>den Befehl für %1</translation>
    </message>
    <message>
        <location filename="../src/device/serial_link.cpp" line="-307"/>
        <source>no serial port support in this build</source>
        <translation>diese Ausgabe des Programms kann keine seriellen Anschlüsse nutzen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 command</source>
        <translation>%1 Befehl</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 commands</source>
        <translation>%1 Befehle</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Applied %1 to %2</source>
        <translation>%1 an %2 übernommen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uploaded %1 to %2</source>
        <translation>%1 an %2 übertragen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2 to %3</source>
        <translation>%1: %2 an %3</translation>
    </message>
    <message>
        <location line="+180"/>
        <source>Cannot open the port %1.</source>
        <translation>Der Anschluss %1 lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot open the port %1: %2.</source>
        <translation>Der Anschluss %1 lässt sich nicht öffnen: %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> Your user needs to be a member of the group that owns the port (dialout on Debian: sudo adduser $USER dialout), then log in again.</source>
        <translation> Ihr Benutzer muss Mitglied der Gruppe sein, der der Anschluss gehört (unter Debian dialout: sudo adduser $USER dialout); melden Sie sich danach neu an.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> Another program is using it.</source>
        <translation> Ein anderes Programm benutzt ihn.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> %1 is using it.</source>
        <translation> %1 benutzt ihn.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> Check that the crossover is connected and choose its port in COM Port.</source>
        <translation> Prüfen Sie, ob die Frequenzweiche angeschlossen ist, und wählen Sie ihren Anschluss unter COM-Anschluss.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source> The %1 after it was not sent.</source>
        <translation> Der %1 danach wurde nicht gesendet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> The %1 after it were not sent.</source>
        <translation> Die %1 danach wurden nicht gesendet.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>COM port timed out!</source>
        <translation>Zeitüberschreitung am COM-Anschluss!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>COM port timed out! The crossover on %1 did not answer %2.%3</source>
        <translation>Zeitüberschreitung am COM-Anschluss! Die Frequenzweiche an %1 hat nicht beantwortet: %2.%3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The crossover on %1 was disconnected while %2 was being sent.%3 Connect it again and choose its port in COM Port.</source>
        <translation>Die Verbindung zur Frequenzweiche an %1 wurde getrennt, während %2 gesendet wurde.%3 Schließen Sie sie wieder an und wählen Sie ihren Anschluss unter COM-Anschluss.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The device on %1 sent more than %2 KB without an answer to %3: it does not talk as the crossover does. Check that the port chosen in COM Port is the crossover&apos;s.%4</source>
        <translation>Das Gerät an %1 hat mehr als %2 KB ohne Antwort auf %3 gesendet: Es spricht nicht wie die Frequenzweiche. Prüfen Sie, ob der unter COM-Anschluss gewählte Anschluss der der Frequenzweiche ist.%4</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Sending %1 of %2 to %3…</source>
        <translation>Sende %1 von %2 an %3 …</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Sent %1 to %2</source>
        <translation>%1 an %2 gesendet</translation>
    </message>
    <message>
        <location line="+71"/>
        <location line="+8"/>
        <source>Ended at a failure: %1 not sent to %2</source>
        <translation>Bei einem Fehler beendet: %1 nicht an %2 gesendet</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> %1 was not sent.</source>
        <translation> %1 wurde nicht gesendet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> %1 and the %2 after it were not sent.</source>
        <translation> %1 und die %2 danach wurden nicht gesendet.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Stopped: %1 of %2 commands sent to %3</source>
        <translation>Angehalten: %1 von %2 Befehlen an %3 gesendet</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Nothing sent: %1 cannot be opened</source>
        <translation>Nichts gesendet: %1 lässt sich nicht öffnen</translation>
    </message>
    <message>
        <location filename="../src/device/way_commands.cpp" line="-18"/>
        <source>a Q from 0.5 to 56 (digits and one &quot;.&quot;)</source>
        <translation>eine Güte von 0.5 bis 56 (Ziffern und ein „.“)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>decibels from -111.5 to 31.5 (digits, &quot;.&quot; and &quot;-&quot;)</source>
        <translation>Dezibel von -111.5 bis 31.5 (Ziffern, „.“ und „-“)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>whole hertz from 80 to 8000 (digits only)</source>
        <translation>ganze Hertz von 80 bis 8000 (nur Ziffern)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>whole hertz from 45 to 25000 (digits only)</source>
        <translation>ganze Hertz von 45 bis 25000 (nur Ziffern)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wrong argument: %1 of %2 takes %3.</source>
        <translation>Falsche Eingabe: %1 von %2 nimmt %3.</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>At least one notch must be selected</source>
        <translation>Mindestens ein Kerbfilter muss gewählt sein</translation>
    </message>
    <message>
        <location line="+231"/>
        <source>a whole number of hertz from 45 to 25000</source>
        <translation>eine ganze Zahl von Hertz von 45 bis 25000</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a whole number of hertz from 80 to 8000</source>
        <translation>eine ganze Zahl von Hertz von 80 bis 8000</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a Q from %1 to %2 (digits and one &quot;.&quot;)</source>
        <translation>eine Güte von %1 bis %2 (Ziffern und ein „.“)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>a gain in dB from -111.5 to 31.5</source>
        <translation>eine Verstärkung in dB von -111.5 bis 31.5</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <location filename="../src/readback/download.cpp" line="+107"/>
        <source>Downloaded the configuration of %1</source>
        <translation>Konfiguration von %1 geladen</translation>
    </message>
</context>
<context>
    <name>Drivers</name>
    <message>
        <location filename="../src/plots/driver_files.cpp" line="+16"/>
        <location filename="../src/plots/drivers.cpp" line="+242"/>
        <location filename="../src/plots/frd.cpp" line="+360"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location filename="../src/plots/drivers.cpp" line="-128"/>
        <source>the file is larger than 1 MB</source>
        <translation>die Datei ist größer als 1 MB</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>not a driver list: the first line is not &quot;%1&quot;</source>
        <translation>keine Chassisliste: die erste Zeile ist nicht „%1“</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&quot;%1&quot; is not a way (LA to RC)</source>
        <translation>„%1“ ist kein Weg (LA bis RC)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 has two floors</source>
        <translation>%1 hat zwei Schutzgrenzen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the floor is not a frequency in hertz</source>
        <translation>die Schutzgrenze ist keine Frequenz in Hertz</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is listed twice</source>
        <translation>%1 steht zweimal in der Liste</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the offset is not a number of millimetres</source>
        <translation>der Versatz ist keine Zahl von Millimetern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the wiring is neither normal nor inverted</source>
        <translation>die Polung ist weder normal noch invertiert</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the driver file is missing</source>
        <translation>die Chassisdatei fehlt</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>not a driver list: the file is empty</source>
        <translation>keine Chassisliste: die Datei ist leer</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../src/plots/frd.cpp" line="-29"/>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/plots/frd.cpp" line="+10"/>
        <location line="+12"/>
        <source>the file cannot be read</source>
        <translation>die Datei lässt sich nicht lesen</translation>
    </message>
    <message>
        <location filename="../src/plots/frd.cpp" line="-107"/>
        <location line="+90"/>
        <source>the file is larger than %1 MB</source>
        <translation>die Datei ist größer als %1 MB</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>the frequency %1 is not a number</source>
        <translation>die Frequenz %1 ist keine Zahl</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a frequency without a level</source>
        <translation>eine Frequenz ohne Pegel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the level %1 is not a number</source>
        <translation>der Pegel %1 ist keine Zahl</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the phase is missing</source>
        <translation>die Phase fehlt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the phase %1 is not a number</source>
        <translation>die Phase %1 ist keine Zahl</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the frequency %1 Hz is not above 0 Hz</source>
        <translation>die Frequenz %1 Hz liegt nicht über 0 Hz</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the frequency %1 Hz is outside %2 Hz to %3 Hz</source>
        <translation>die Frequenz %1 Hz liegt außerhalb von %2 Hz bis %3 Hz</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the level %1 dB is outside -%2 dB to +%2 dB</source>
        <translation>der Pegel %1 dB liegt außerhalb von -%2 dB bis +%2 dB</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the phase %1 degrees is outside -%2 to +%2 degrees</source>
        <translation>die Phase %1 Grad liegt außerhalb von -%2 bis +%2 Grad</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the frequency goes down: %1 Hz after %2 Hz</source>
        <translation>die Frequenz fällt: %1 Hz nach %2 Hz</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>more than %1 data lines</source>
        <translation>mehr als %1 Datenzeilen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>no data: no line holds a frequency and a level</source>
        <translation>keine Daten: keine Zeile enthält eine Frequenz und einen Pegel</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the file cannot be found</source>
        <translation>die Datei ist nicht zu finden</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1, line %2: %3</source>
        <translation>%1, Zeile %2: %3</translation>
    </message>
</context>
<context>
    <name>Dump</name>
    <message>
        <location filename="../src/readback/dump.cpp" line="+53"/>
        <source>a NUL</source>
        <translation>ein NUL</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a tab</source>
        <translation>einen Tabulator</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a carriage return</source>
        <translation>einen Wagenrücklauf</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the byte 0x%1</source>
        <translation>das Byte 0x%1</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>main input</source>
        <translation>Haupteingang</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way B input</source>
        <translation>Eingang von Weg B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way C input</source>
        <translation>Eingang von Weg C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>remote on/off sense code</source>
        <translation>Code der Fernein-/ausschaltung</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>first line</source>
        <translation>erste Zeile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>second line</source>
        <translation>zweite Zeile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>all-pass tap</source>
        <translation>Allpass-Abgriff</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>one-pole low-pass tap</source>
        <translation>Abgriff des Tiefpasses 1. Ordnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>one-pole high-pass tap</source>
        <translation>Abgriff des Hochpasses 1. Ordnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVF 1 taps</source>
        <translation>SVF-1-Abgriffe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVF 2 taps</source>
        <translation>SVF-2-Abgriffe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>path word</source>
        <translation>Pfadwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gain codes</source>
        <translation>Verstärkungscodes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+2"/>
        <source>the %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the line should hold %1 after a label of %2 characters, but it has only %3: %4</source>
        <translation>die Zeile sollte %1 nach einer Bezeichnung von %2 Zeichen enthalten, hat aber nur %3: %4</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the %1 %2 is not a tap in hexadecimal (000 to 3FF)</source>
        <translation>%1 %2 ist kein Abgriff in Hexadezimal (000 bis 3FF)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the %1 %2 is out of range (000 to 3FF)</source>
        <translation>%1 %2 liegt außerhalb des Bereichs (000 bis 3FF)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the %1 %2 should be %3 hexadecimal digits</source>
        <translation>%1 %2 sollte aus %3 Hexadezimalziffern bestehen</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>the %1 taps of %2 %3 are not a frequency tap of 3 hexadecimal digits, a comma and a Q tap</source>
        <translation>die %1-Abgriffe von %2 %3 sind kein Frequenzabgriff aus 3 Hexadezimalziffern, ein Komma und ein Güte-Abgriff</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 frequency tap of %2</source>
        <translation>%1-Frequenzabgriff von %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 Q tap of %2</source>
        <translation>%1-Güte-Abgriff von %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the line holds %1, which no dump line holds: %2 was damaged on its way</source>
        <translation>die Zeile enthält %1, was keine Zeile der Konfiguration enthält: %2 wurde unterwegs beschädigt</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the dump has no line &quot;%1&quot;</source>
        <translation>der Konfigurationsauszug hat keine Zeile „%1“</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the dump ends where %1 should be: it was cut short</source>
        <translation>der Konfigurationsauszug endet, wo %1 stehen sollte: er wurde abgeschnitten</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>the gain codes of %1 %2 give %3 dB, which the window cannot hold (-111.5 to 31.5 dB)</source>
        <translation>die Verstärkungscodes von %1 %2 ergeben %3 dB, was das Fenster nicht darstellen kann (-111.5 bis 31.5 dB)</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The configuration read from the device is not valid (line %1: %2). Nothing was changed.</source>
        <translation>Die aus dem Gerät gelesene Konfiguration ist ungültig (Zeile %1: %2). Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <location filename="../src/readback/presets.cpp" line="+104"/>
        <source>Error reading %1</source>
        <translation>Fehler beim Lesen von %1</translation>
    </message>
    <message>
        <location filename="../src/document/configuration_files.cpp" line="+52"/>
        <source>The drivers beside this configuration cannot be read (%1); the protected ways are not known</source>
        <translation>Die Chassis neben dieser Konfiguration lassen sich nicht lesen (%1); die geschützten Wege sind unbekannt</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>The drivers of this configuration are not known (%1), and %2 cannot be copied; nothing was written beside %3</source>
        <translation>Die Chassis dieser Konfiguration sind unbekannt (%1), und %2 lässt sich nicht kopieren; neben %3 wurde nichts geschrieben</translation>
    </message>
    <message>
        <location filename="../src/document/document.cpp" line="+39"/>
        <source>Save the configuration read from the crossover into %1?</source>
        <translation>Die aus der Frequenzweiche gelesene Konfiguration in %1 speichern?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <location filename="../src/files/vkd.cpp" line="+367"/>
        <source>Error accessing %1: %2</source>
        <translation>Fehler beim Zugriff auf %1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error accessing %1</source>
        <translation>Fehler beim Zugriff auf %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error reading %1: %2</source>
        <translation>Fehler beim Lesen von %1: %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 is not a main input (%2)</source>
        <translation>%1 ist kein Haupteingang (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not an input to Way B (%2)</source>
        <translation>%1 ist kein Eingang von Weg B (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not an input to Way C (%2)</source>
        <translation>%1 ist kein Eingang von Weg C (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not a path (%2)</source>
        <translation>%1 ist kein Pfad (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not a remote on/off sense (%2)</source>
        <translation>%1 ist keine Fernein-/ausschaltung (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 holds characters no configuration has</source>
        <translation>%1 enthält Zeichen, die keine Konfiguration hat</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the file ends after line %1; a configuration has %2 lines</source>
        <translation>die Datei endet nach Zeile %1; eine Konfiguration hat %2 Zeilen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the file goes on after the configuration&apos;s %1 lines</source>
        <translation>die Datei geht nach den %1 Zeilen der Konfiguration weiter</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>the file cannot be read</source>
        <translation>die Datei lässt sich nicht lesen</translation>
    </message>
    <message>
        <location filename="../src/files/vkd.h" line="+41"/>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>another program has it open; close it there and try again</source>
        <translation>ein anderes Programm hat sie geöffnet; schließen Sie sie dort und versuchen Sie es erneut</translation>
    </message>
</context>
<context>
    <name>Firmware</name>
    <message>
        <location filename="../src/device/firmware.cpp" line="+11"/>
        <source>no file is named</source>
        <translation>keine Datei ist angegeben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it cannot be opened</source>
        <translation>sie lässt sich nicht öffnen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>it cannot be read</source>
        <translation>sie lässt sich nicht lesen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is larger than %1 MiB, far more than any firmware image</source>
        <translation>sie ist größer als %1 MiB, weit mehr als jede Firmware</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 record</source>
        <translation>%1 Datensatz</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 records</source>
        <translation>%1 Datensätze</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The connection to %1 was lost %2.</source>
        <translation>Die Verbindung zu %1 ging %2 verloren.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The connection to %1 was lost %2 (%3).</source>
        <translation>Die Verbindung zu %1 ging %2 verloren (%3).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Update stopped before the first of %1 was written.</source>
        <translation>Aktualisierung angehalten, bevor der erste von %1 geschrieben war.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Update stopped after record %1 of %2 was written.</source>
        <translation>Aktualisierung angehalten, nachdem Datensatz %1 von %2 geschrieben war.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>while the memory was being erased</source>
        <translation>beim Löschen des Speichers</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>record %1 of %2</source>
        <translation>Datensatz %1 von %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>at %1</source>
        <translation>bei %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exiting update! The crossover did not answer %1.</source>
        <translation>Aktualisierung abgebrochen! Die Frequenzweiche hat %1 nicht beantwortet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exiting update! The crossover asked for %1 again %2 times.</source>
        <translation>Aktualisierung abgebrochen! Die Frequenzweiche hat %1 %2-mal erneut angefordert.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>COM protocol error! The crossover answered %1 with &quot;%2&quot;.</source>
        <translation>COM-Protokollfehler! Die Frequenzweiche hat %1 mit „%2“ beantwortet.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>COM protocol error! The crossover answered the end of the update (&quot;#UE&quot;) with &quot;%1&quot;.</source>
        <translation>COM-Protokollfehler! Die Frequenzweiche hat das Ende der Aktualisierung („#UE“) mit „%1“ beantwortet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Exiting update! The crossover did not answer the end of the update (&quot;#UE&quot;).</source>
        <translation>Aktualisierung abgebrochen! Die Frequenzweiche hat das Ende der Aktualisierung („#UE“) nicht beantwortet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>at the end of the update (&quot;#UE&quot;)</source>
        <translation>am Ende der Aktualisierung („#UE“)</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Present version is: %1</source>
        <translation>Vorhandene Version: %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+8"/>
        <source>Update - %1</source>
        <translation>Aktualisierung - %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Updating memory: %1 of %2</source>
        <translation>Speicher wird aktualisiert: %1 von %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 to send, %2 to %3</source>
        <translation>%1 zu senden, %2 bis %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; %1 of more than 16 bytes is sent as 16-byte records</source>
        <translation>; %1 mit mehr als 16 Bytes wird als 16-Byte-Datensätze gesendet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>; %1 of more than 16 bytes are sent as 16-byte records</source>
        <translation>; %1 mit mehr als 16 Bytes werden als 16-Byte-Datensätze gesendet</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; %1 empty record (line %2) is skipped</source>
        <translation>; %1 leerer Datensatz (Zeile %2) wird übersprungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>; %1 empty records (the first on line %2) are skipped</source>
        <translation>; %1 leere Datensätze (der erste in Zeile %2) werden übersprungen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; %1 below %2 belongs to the boot loader and is not sent</source>
        <translation>; %1 unter %2 gehört zum Bootloader und wird nicht gesendet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>; %1 below %2 belong to the boot loader and are not sent</source>
        <translation>; %1 unter %2 gehören zum Bootloader und werden nicht gesendet</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Update the firmware of the crossover on %1? %2 Its memory is erased first: the crossover will not work until all %3 have been written.</source>
        <translation>Die Firmware der Frequenzweiche an %1 aktualisieren? %2 Ihr Speicher wird zuerst gelöscht: Die Frequenzweiche arbeitet erst wieder, wenn alle %3 geschrieben sind.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Error reading %1: %2.</source>
        <translation>Fehler beim Lesen von %1: %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error reading %1</source>
        <translation>Fehler beim Lesen von %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Error reading %1, line %2: %3. Nothing was sent.</source>
        <translation>Fehler beim Lesen von %1, Zeile %2: %3. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Error reading %1: %2. Nothing was sent.</source>
        <translation>Fehler beim Lesen von %1: %2. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error reading %1: it holds no data for addresses 0x0800 and above. Nothing was sent.</source>
        <translation>Fehler beim Lesen von %1: Sie enthält keine Daten für die Adressen ab 0x0800. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>COM port is offline!</source>
        <translation>COM-Anschluss ist offline!</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The firmware update is complete.</source>
        <translation>Die Firmware-Aktualisierung ist abgeschlossen.</translation>
    </message>
    <message>
        <location filename="../src/device/firmware.h" line="+51"/>
        <source>The crossover must be updated again before it will work.</source>
        <translation>Die Frequenzweiche muss erneut aktualisiert werden, bevor sie wieder arbeitet.</translation>
    </message>
    <message>
        <location filename="../src/device/intel_hex.cpp" line="+48"/>
        <source>it does not start with &quot;:&quot;</source>
        <translation>sie beginnt nicht mit „:“</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>code %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>character %1 (%2) is not a hexadecimal digit</source>
        <translation>Zeichen %1 (%2) ist keine Hexadezimalziffer</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it is too short for a record (%1 characters)</source>
        <translation>sie ist zu kurz für einen Datensatz (%1 Zeichen)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>its byte count %1 needs %2 characters, the line has %3</source>
        <translation>ihre Byteanzahl %1 verlangt %2 Zeichen, die Zeile hat %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>the checksum is %1, the record&apos;s bytes need %2</source>
        <translation>die Prüfsumme ist %1, die Bytes des Datensatzes verlangen %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>record type %1 is not one of 00 to 05</source>
        <translation>Datensatztyp %1 ist keiner von 00 bis 05</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a record of type %1 carries %2 bytes, this one %3</source>
        <translation>ein Datensatz vom Typ %1 trägt %2 Bytes, dieser %3</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>a record follows the end-of-file record</source>
        <translation>auf den Dateiende-Datensatz folgt ein Datensatz</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the file ends without an end-of-file record (:00000001FF)</source>
        <translation>die Datei endet ohne Dateiende-Datensatz (:00000001FF)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>0x%1 to 0x%2</source>
        <translation>0x%1 bis 0x%2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>its data at %1 overlaps that of line %2 at %3: the update would write those addresses twice</source>
        <translation>ihre Daten bei %1 überlappen die von Zeile %2 bei %3: Die Aktualisierung würde diese Adressen zweimal schreiben</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>its data belongs at %1, but the update sends 16-bit addresses only and would write it at 0x%2</source>
        <translation>ihre Daten gehören nach %1, aber die Aktualisierung sendet nur 16-Bit-Adressen und würde sie nach 0x%2 schreiben</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its data at %1 runs from the boot loader&apos;s area into the flash at 0x%2; skipped whole, its bytes from 0x%2 on would be lost</source>
        <translation>ihre Daten bei %1 reichen vom Bereich des Bootloaders in den Flash ab 0x%2; ganz übersprungen, gingen ihre Bytes ab 0x%2 verloren</translation>
    </message>
</context>
<context>
    <name>Fit</name>
    <message>
        <location filename="../src/design/fit.cpp" line="+347"/>
        <source>inverted</source>
        <translation>invertiert</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <location line="+240"/>
        <source>No values the hardware holds meet the protection floors:</source>
        <translation>Keine Werte, die die Hardware kann, halten die Schutzgrenzen ein:</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>%1 and %2 cross at %3 Hz: %4° and %5°, %6° apart</source>
        <translation>%1 und %2 kreuzen sich bei %3 Hz: %4° und %5°, %6° auseinander</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <location filename="../src/document/document.cpp" line="+16"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Download</source>
        <translation>Laden aus der Frequenzweiche</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Preset %1</source>
        <translation>Voreinstellung %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Drivers</source>
        <translation>Chassis</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Typing in %1</source>
        <translation>Eingabe in %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Typing</source>
        <translation>Eingabe</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <location filename="../src/loop/each_way.cpp" line="+227"/>
        <source>Measured 1 way</source>
        <translation>1 Weg gemessen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measured %1 ways</source>
        <translation>%1 Wege gemessen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stopped with %1 of %2 ways measured</source>
        <translation>Angehalten, %1 von %2 Wegen gemessen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The measurement failed with %1 of %2 ways measured</source>
        <translation>Die Messung ist fehlgeschlagen, %1 von %2 Wegen gemessen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing measured, nothing sent</source>
        <translation>Nichts gemessen, nichts gesendet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; nothing was sent to the crossover</source>
        <translation>%1; an die Frequenzweiche wurde nichts gesendet</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1; the crossover holds its configuration again (verified)</source>
        <translation>%1; die Frequenzweiche enthält wieder ihre Konfiguration (geprüft)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1; the crossover may still hold muted ways: upload the configuration again</source>
        <translation>%1; die Frequenzweiche enthält vielleicht noch stummgeschaltete Wege: laden Sie die Konfiguration erneut hoch</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Choose the crossover&apos;s port first: measuring each way mutes the others on the crossover.</source>
        <translation>Wählen Sie zuerst den Anschluss der Frequenzweiche: Beim Messen jedes Wegs werden die anderen in der Frequenzweiche stummgeschaltet.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Measuring each way needs the loopback reference (output 1 wired to Input 2): it times each driver.</source>
        <translation>Das Messen jedes Wegs braucht die Loopback-Referenz (Ausgang 1 mit Eingang 2 verbunden): Sie bestimmt die Laufzeit jedes Chassis.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Reading the crossover</source>
        <translation>Frequenzweiche wird gelesen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The crossover could not be read; nothing was sent.</source>
        <translation>Die Frequenzweiche ließ sich nicht lesen; nichts wurde gesendet.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The crossover holds settings the window cannot show, so they could not be given back after the measurement; nothing was sent.</source>
        <translation>Die Frequenzweiche enthält Einstellungen, die das Fenster nicht darstellen kann; sie ließen sich nach der Messung nicht zurückgeben. Nichts wurde gesendet.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 feeds no driver of this channel in what the crossover holds (a chain is measured by its last way); nothing was sent.</source>
        <translation>%1 speist in der Konfiguration der Frequenzweiche kein Chassis dieses Kanals (eine Kette wird über ihren letzten Weg gemessen); nichts wurde gesendet.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Nothing was sent.</source>
        <translation>Nichts wurde gesendet.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The crossover&apos;s configuration would hurt a protected way:</source>
        <translation>Die Konfiguration der Frequenzweiche würde einem geschützten Weg schaden:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Muting the other ways to measure %1 would leave a protected way unprotected:</source>
        <translation>Die anderen Wege stummzuschalten, um %1 zu messen, ließe einen geschützten Weg ungeschützt:</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Muting every way but %1 (%2 of %3)</source>
        <translation>Alle Wege außer %1 werden stummgeschaltet (%2 von %3)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measuring %1 (%2 of %3)</source>
        <translation>%1 wird gemessen (%2 von %3)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The crossover could not be set to play %1 alone.</source>
        <translation>Die Frequenzweiche ließ sich nicht so einstellen, dass nur %1 spielt.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The crossover did not take the muting of the other ways (to measure %1).</source>
        <translation>Die Frequenzweiche hat das Stummschalten der anderen Wege nicht übernommen (um %1 zu messen).</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The measurement failed: %1</source>
        <translation>Die Messung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The measurement failed.</source>
        <translation>Die Messung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Giving the crossover back its configuration</source>
        <translation>Die Frequenzweiche erhält ihre Konfiguration zurück</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The crossover could not be given back its configuration: it may still hold muted ways. Upload the configuration again.</source>
        <translation>Die Frequenzweiche konnte ihre Konfiguration nicht zurückerhalten: Sie enthält vielleicht noch stummgeschaltete Wege. Laden Sie die Konfiguration erneut hoch.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The crossover could not be given back its configuration: %1</source>
        <translation>Die Frequenzweiche konnte ihre Konfiguration nicht zurückerhalten: %1</translation>
    </message>
    <message>
        <location filename="../src/measure/measurement.cpp" line="+22"/>
        <source>The loopback reference needs %1: the stream records one input.</source>
        <translation>Die Referenzschleife braucht %1: Der Datenstrom nimmt nur einen Eingang auf.</translation>
    </message>
    <message>
        <location filename="../src/measure/record.cpp" line="+38"/>
        <source>Input 1 (microphone)</source>
        <translation>Eingang 1 (Mikrofon)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input 2 (loopback)</source>
        <translation>Eingang 2 (Referenzschleife)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Input %1</source>
        <translation>Eingang %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The sweep&apos;s level, %1 dBFS, is above the limit of %2 dBFS: nothing was played.</source>
        <translation>Der Pegel des Sweeps, %1 dBFS, liegt über der Grenze von %2 dBFS: Es wurde nichts abgespielt.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Nothing to play: the measurement needs a signal, an output and an input.</source>
        <translation>Nichts abzuspielen: Die Messung braucht ein Signal, einen Ausgang und einen Eingang.</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>%1 reached full scale: the measurement was stopped. Lower the level (%2 dBFS) or the input&apos;s gain and measure again.</source>
        <translation>%1 hat Vollaussteuerung erreicht: Die Messung wurde angehalten. Senken Sie den Pegel (%2 dBFS) oder die Eingangsverstärkung und messen Sie erneut.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The measurement was stopped.</source>
        <translation>Die Messung wurde angehalten.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The sound card stopped delivering sound: the measurement was stopped.</source>
        <translation>Die Soundkarte liefert keinen Ton mehr: Die Messung wurde angehalten.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The sound card ended the stream early: the measurement was stopped.</source>
        <translation>Die Soundkarte hat den Datenstrom vorzeitig beendet: Die Messung wurde angehalten.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 received nothing at %2 dBFS: check the microphone, its power and the wiring.</source>
        <translation>%1 hat bei %2 dBFS nichts empfangen: Prüfen Sie das Mikrofon, seine Speisung und die Verkabelung.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The level is held at the limit of %1 dBFS; %2 will peak at %3 dBFS.</source>
        <translation>Der Pegel bleibt an der Grenze von %1 dBFS; %2 erreicht Spitzen von %3 dBFS.</translation>
    </message>
    <message>
        <location filename="../src/measure/sweep.cpp" line="+37"/>
        <source>The sample rate, %1 Hz, is not one a sweep can use.</source>
        <translation>Die Abtastrate %1 Hz ist für einen Sweep nicht verwendbar.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The sweep&apos;s start, %1 Hz, is below 1 Hz.</source>
        <translation>Der Beginn des Sweeps, %1 Hz, liegt unter 1 Hz.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The sweep&apos;s range, %1 to %2 Hz, is less than an octave at %3 Hz.</source>
        <translation>Der Bereich des Sweeps, %1 bis %2 Hz, ist bei %3 Hz kleiner als eine Oktave.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The sweep&apos;s length, %1 s, is not from 0.1 to 60 s.</source>
        <translation>Die Länge des Sweeps, %1 s, liegt nicht zwischen 0,1 und 60 s.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The sweep&apos;s level, %1 dBFS, is above the limit of %2 dBFS.</source>
        <translation>Der Pegel des Sweeps, %1 dBFS, liegt über der Grenze von %2 dBFS.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The sweep&apos;s level, %1 dBFS, is too low to measure with.</source>
        <translation>Der Pegel des Sweeps, %1 dBFS, ist zu niedrig für eine Messung.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The sweep&apos;s fades are negative.</source>
        <translation>Die Ein- und Ausblendungen des Sweeps sind negativ.</translation>
    </message>
</context>
<context>
    <name>Panels</name>
    <message>
        <location filename="../src/model/catalogue.cpp" line="+11"/>
        <source>LowPass 6dB/Oct</source>
        <translation>Tiefpass 6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 12dB/Oct</source>
        <translation>Tiefpass 12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 18dB/Oct</source>
        <translation>Tiefpass 18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 24dB/Oct</source>
        <translation>Tiefpass 24dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 30dB/Oct</source>
        <translation>Tiefpass 30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 6dB/Oct</source>
        <translation>Hochpass 6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 12dB/Oct</source>
        <translation>Hochpass 12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 18dB/Oct</source>
        <translation>Hochpass 18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 24dB/Oct</source>
        <translation>Hochpass 24dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 30dB/Oct</source>
        <translation>Hochpass 30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-6dB/Oct</source>
        <translation>Bandpass 6-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-12dB/Oct</source>
        <translation>Bandpass 6-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-18dB/Oct</source>
        <translation>Bandpass 6-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-24dB/Oct</source>
        <translation>Bandpass 6-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-30dB/Oct</source>
        <translation>Bandpass 6-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-6dB/Oct</source>
        <translation>Bandpass 12-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-12dB/Oct</source>
        <translation>Bandpass 12-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-18dB/Oct</source>
        <translation>Bandpass 12-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-6dB/Oct</source>
        <translation>Bandpass 18-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-12dB/Oct</source>
        <translation>Bandpass 18-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-18dB/Oct</source>
        <translation>Bandpass 18-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-6dB/Oct</source>
        <translation>Bandpass 24-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-6dB/Oct</source>
        <translation>Bandpass 30-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shelving</source>
        <translation>Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 12dB/Oct + Shelving</source>
        <translation>Tiefpass 12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 24dB/Oct + Shelving</source>
        <translation>Tiefpass 24dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 12dB/Oct + Shelving</source>
        <translation>Hochpass 12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 24dB/Oct + Shelving</source>
        <translation>Hochpass 24dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-12dB/Oct + Shelving</source>
        <translation>Bandpass 12-12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+112"/>
        <location filename="../src/design/crossover.cpp" line="-61"/>
        <source>Flat</source>
        <translation>Linear</translation>
    </message>
    <message>
        <location line="-105"/>
        <source>LowPass 36dB/Oct</source>
        <translation>Tiefpass 36dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 42dB/Oct</source>
        <translation>Tiefpass 42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 48dB/Oct</source>
        <translation>Tiefpass 48dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 54dB/Oct</source>
        <translation>Tiefpass 54dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 36dB/Oct</source>
        <translation>Hochpass 36dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 42dB/Oct</source>
        <translation>Hochpass 42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 48dB/Oct</source>
        <translation>Hochpass 48dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 54dB/Oct</source>
        <translation>Hochpass 54dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-36dB/Oct</source>
        <translation>Bandpass 6-36dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-42dB/Oct</source>
        <translation>Bandpass 6-42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-48dB/Oct</source>
        <translation>Bandpass 6-48dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-54dB/Oct</source>
        <translation>Bandpass 6-54dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-24dB/Oct</source>
        <translation>Bandpass 12-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-30dB/Oct</source>
        <translation>Bandpass 12-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-36dB/Oct</source>
        <translation>Bandpass 12-36dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-42dB/Oct</source>
        <translation>Bandpass 12-42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-24dB/Oct</source>
        <translation>Bandpass 18-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-30dB/Oct</source>
        <translation>Bandpass 18-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-36dB/Oct</source>
        <translation>Bandpass 18-36dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-42dB/Oct</source>
        <translation>Bandpass 18-42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-12dB/Oct</source>
        <translation>Bandpass 24-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-18dB/Oct</source>
        <translation>Bandpass 24-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-24dB/Oct</source>
        <translation>Bandpass 24-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-30dB/Oct</source>
        <translation>Bandpass 24-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-12dB/Oct</source>
        <translation>Bandpass 30-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-18dB/Oct</source>
        <translation>Bandpass 30-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-24dB/Oct</source>
        <translation>Bandpass 30-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-30dB/Oct</source>
        <translation>Bandpass 30-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-6dB/Oct</source>
        <translation>Bandpass 36-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-12dB/Oct</source>
        <translation>Bandpass 36-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-18dB/Oct</source>
        <translation>Bandpass 36-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 42-6dB/Oct</source>
        <translation>Bandpass 42-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 42-12dB/Oct</source>
        <translation>Bandpass 42-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 42-18dB/Oct</source>
        <translation>Bandpass 42-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 48-6dB/Oct</source>
        <translation>Bandpass 48-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 54-6dB/Oct</source>
        <translation>Bandpass 54-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2 Shelving</source>
        <translation>2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 6dB/Oct + Shelving</source>
        <translation>Tiefpass 6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 12dB/Oct + 2 Shelving</source>
        <translation>Tiefpass 12dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 18dB/Oct + Shelving</source>
        <translation>Tiefpass 18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 24dB/Oct + 2 Shelving</source>
        <translation>Tiefpass 24dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 30dB/Oct + Shelving</source>
        <translation>Tiefpass 30dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 36dB/Oct + Shelving</source>
        <translation>Tiefpass 36dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 36dB/Oct + 2 Shelving</source>
        <translation>Tiefpass 36dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 42dB/Oct + Shelving</source>
        <translation>Tiefpass 42dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 48dB/Oct + Shelving</source>
        <translation>Tiefpass 48dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 48dB/Oct + 2 Shelving</source>
        <translation>Tiefpass 48dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 54dB/Oct + Shelving</source>
        <translation>Tiefpass 54dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 6dB/Oct + Shelving</source>
        <translation>Hochpass 6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 12dB/Oct + 2 Shelving</source>
        <translation>Hochpass 12dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 18dB/Oct + Shelving</source>
        <translation>Hochpass 18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 24dB/Oct + 2 Shelving</source>
        <translation>Hochpass 24dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 30dB/Oct + Shelving</source>
        <translation>Hochpass 30dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 36dB/Oct + Shelving</source>
        <translation>Hochpass 36dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 36dB/Oct + 2 Shelving</source>
        <translation>Hochpass 36dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 42dB/Oct + Shelving</source>
        <translation>Hochpass 42dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 48dB/Oct + Shelving</source>
        <translation>Hochpass 48dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 48dB/Oct + 2 Shelving</source>
        <translation>Hochpass 48dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 54dB/Oct + Shelving</source>
        <translation>Hochpass 54dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-6dB/Oct + Shelving</source>
        <translation>Bandpass 6-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-12dB/Oct + Shelving</source>
        <translation>Bandpass 6-12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-18dB/Oct + Shelving</source>
        <translation>Bandpass 6-18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-24dB/Oct + Shelving</source>
        <translation>Bandpass 6-24dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-30dB/Oct + Shelving</source>
        <translation>Bandpass 6-30dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-36dB/Oct + Shelving</source>
        <translation>Bandpass 6-36dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-42dB/Oct + Shelving</source>
        <translation>Bandpass 6-42dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-48dB/Oct + Shelving</source>
        <translation>Bandpass 6-48dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-54dB/Oct + Shelving</source>
        <translation>Bandpass 6-54dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-6dB/Oct + Shelving</source>
        <translation>Bandpass 12-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-12dB/Oct + 2 Shelving</source>
        <translation>Bandpass 12-12dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-18dB/Oct + Shelving</source>
        <translation>Bandpass 12-18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-24dB/Oct + Shelving</source>
        <translation>Bandpass 12-24dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-24dB/Oct + 2 Shelving</source>
        <translation>Bandpass 12-24dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-30dB/Oct + Shelving</source>
        <translation>Bandpass 12-30dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-36dB/Oct + Shelving</source>
        <translation>Bandpass 12-36dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-36dB/Oct + 2 Shelving</source>
        <translation>Bandpass 12-36dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-42dB/Oct + Shelving</source>
        <translation>Bandpass 12-42dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-6dB/Oct + Shelving</source>
        <translation>Bandpass 18-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-12dB/Oct + Shelving</source>
        <translation>Bandpass 18-12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-18dB/Oct + Shelving</source>
        <translation>Bandpass 18-18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-24dB/Oct + Shelving</source>
        <translation>Bandpass 18-24dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-30dB/Oct + Shelving</source>
        <translation>Bandpass 18-30dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-36dB/Oct + Shelving</source>
        <translation>Bandpass 18-36dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-42dB/Oct + Shelving</source>
        <translation>Bandpass 18-42dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-6dB/Oct + Shelving</source>
        <translation>Bandpass 24-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-12dB/Oct + Shelving</source>
        <translation>Bandpass 24-12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-12dB/Oct + 2 Shelving</source>
        <translation>Bandpass 24-12dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-18dB/Oct + Shelving</source>
        <translation>Bandpass 24-18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-24dB/Oct + Shelving</source>
        <translation>Bandpass 24-24dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-24dB/Oct + 2 Shelving</source>
        <translation>Bandpass 24-24dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-30dB/Oct + Shelving</source>
        <translation>Bandpass 24-30dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-6dB/Oct + Shelving</source>
        <translation>Bandpass 30-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-12dB/Oct + Shelving</source>
        <translation>Bandpass 30-12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-18dB/Oct + Shelving</source>
        <translation>Bandpass 30-18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-24dB/Oct + Shelving</source>
        <translation>Bandpass 30-24dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-30dB/Oct + Shelving</source>
        <translation>Bandpass 30-30dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-6dB/Oct + Shelving</source>
        <translation>Bandpass 36-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-12dB/Oct + Shelving</source>
        <translation>Bandpass 36-12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-12dB/Oct + 2 Shelving</source>
        <translation>Bandpass 36-12dB/Okt. + 2 Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-18dB/Oct + Shelving</source>
        <translation>Bandpass 36-18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 42-6dB/Oct + Shelving</source>
        <translation>Bandpass 42-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 42-12dB/Oct + Shelving</source>
        <translation>Bandpass 42-12dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 42-18dB/Oct + Shelving</source>
        <translation>Bandpass 42-18dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 48-6dB/Oct + Shelving</source>
        <translation>Bandpass 48-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 54-6dB/Oct + Shelving</source>
        <translation>Bandpass 54-6dB/Okt. + Shelving</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>LowPass 60dB/Oct</source>
        <translation>Tiefpass 60dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>LowPass 66dB/Oct</source>
        <translation>Tiefpass 66dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LowPass 72dB/Oct</source>
        <translation>Tiefpass 72dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>LowPass 78dB/Oct</source>
        <translation>Tiefpass 78dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 60dB/Oct</source>
        <translation>Hochpass 60dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>HighPass 66dB/Oct</source>
        <translation>Hochpass 66dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HighPass 72dB/Oct</source>
        <translation>Hochpass 72dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>HighPass 78dB/Oct</source>
        <translation>Hochpass 78dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-60dB/Oct</source>
        <translation>Bandpass 6-60dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 6-66dB/Oct</source>
        <translation>Bandpass 6-66dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 6-72dB/Oct</source>
        <translation>Bandpass 6-72dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 6-78dB/Oct</source>
        <translation>Bandpass 6-78dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-48dB/Oct</source>
        <translation>Bandpass 12-48dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 12-54dB/Oct</source>
        <translation>Bandpass 12-54dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 12-60dB/Oct</source>
        <translation>Bandpass 12-60dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 12-66dB/Oct</source>
        <translation>Bandpass 12-66dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-48dB/Oct</source>
        <translation>Bandpass 18-48dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 18-54dB/Oct</source>
        <translation>Bandpass 18-54dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 18-60dB/Oct</source>
        <translation>Bandpass 18-60dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 18-66dB/Oct</source>
        <translation>Bandpass 18-66dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-36dB/Oct</source>
        <translation>Bandpass 24-36dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 24-42dB/Oct</source>
        <translation>Bandpass 24-42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 24-48dB/Oct</source>
        <translation>Bandpass 24-48dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 24-54dB/Oct</source>
        <translation>Bandpass 24-54dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-36dB/Oct</source>
        <translation>Bandpass 30-36dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 30-42dB/Oct</source>
        <translation>Bandpass 30-42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 30-48dB/Oct</source>
        <translation>Bandpass 30-48dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 30-54dB/Oct</source>
        <translation>Bandpass 30-54dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-24dB/Oct</source>
        <translation>Bandpass 36-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 36-30dB/Oct</source>
        <translation>Bandpass 36-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 36-36dB/Oct</source>
        <translation>Bandpass 36-36dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 36-42dB/Oct</source>
        <translation>Bandpass 36-42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 42-24dB/Oct</source>
        <translation>Bandpass 42-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 42-30dB/Oct</source>
        <translation>Bandpass 42-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 42-36dB/Oct</source>
        <translation>Bandpass 42-36dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 42-42dB/Oct</source>
        <translation>Bandpass 42-42dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 48-12dB/Oct</source>
        <translation>Bandpass 48-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 48-18dB/Oct</source>
        <translation>Bandpass 48-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 48-24dB/Oct</source>
        <translation>Bandpass 48-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 48-30dB/Oct</source>
        <translation>Bandpass 48-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 54-12dB/Oct</source>
        <translation>Bandpass 54-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 54-18dB/Oct</source>
        <translation>Bandpass 54-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 54-24dB/Oct</source>
        <translation>Bandpass 54-24dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 54-30dB/Oct</source>
        <translation>Bandpass 54-30dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 60-6dB/Oct</source>
        <translation>Bandpass 60-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 60-12dB/Oct</source>
        <translation>Bandpass 60-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 60-18dB/Oct</source>
        <translation>Bandpass 60-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 66-6dB/Oct</source>
        <translation>Bandpass 66-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 66-12dB/Oct</source>
        <translation>Bandpass 66-12dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 66-18dB/Oct</source>
        <translation>Bandpass 66-18dB/Okt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BandPass 72-6dB/Oct</source>
        <translation>Bandpass 72-6dB/Okt.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>BandPass 78-6dB/Oct</source>
        <translation>Bandpass 78-6dB/Okt.</translation>
    </message>
    <message>
        <location filename="../src/model/controls.cpp" line="+41"/>
        <source>Filter Type</source>
        <translation>Filtertyp</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/model/layout.h" line="+34"/>
        <source>1 Pole Low Pass Freq. (Hz)</source>
        <translation>Tiefpass 1. Ordnung Freq. (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/model/layout.h" line="+1"/>
        <source>1 Pole High Pass Freq. (Hz)</source>
        <translation>Hochpass 1. Ordnung Freq. (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/model/layout.h" line="+7"/>
        <source>SVF 1 Frequency (Hz)</source>
        <translation>SVF 1 Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/model/layout.h" line="+1"/>
        <source>SVF 1 Q</source>
        <translation>SVF 1 Güte</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/model/layout.h" line="+1"/>
        <source>SVF 2 Frequency (Hz)</source>
        <translation>SVF 2 Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/model/layout.h" line="+1"/>
        <source>SVF 2 Q</source>
        <translation>SVF 2 Güte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Notch 1</source>
        <translation>Kerbfilter 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notch 2</source>
        <translation>Kerbfilter 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/design/fit.cpp" line="-250"/>
        <source>Inverting</source>
        <translation>Invertiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/device/commands.cpp" line="-15"/>
        <source>All-pass</source>
        <translation>Allpass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All-pass Frequency (Hz)</source>
        <translation>Allpass Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Filter Design</source>
        <translation>Filterentwurf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bessel</source>
        <translation>Bessel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Butterworth</source>
        <translation>Butterworth</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Chebishev</source>
        <translation>Tschebyscheff</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Linkwitz-Riley</source>
        <translation>Linkwitz-Riley</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ripple (dB)</source>
        <translation>Welligkeit (dB)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gain (dB)</source>
        <translation>Verstärkung (dB)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/model/routing.cpp" line="+47"/>
        <source>Way A Left</source>
        <translation>Weg A links</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/model/routing.cpp" line="+2"/>
        <source>Way B Left</source>
        <translation>Weg B links</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/model/routing.cpp" line="+2"/>
        <source>Way C Left</source>
        <translation>Weg C links</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/model/routing.cpp" line="-3"/>
        <source>Way A Right</source>
        <translation>Weg A rechts</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/model/routing.cpp" line="+2"/>
        <source>Way B Right</source>
        <translation>Weg B rechts</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/model/routing.cpp" line="+2"/>
        <source>Way C Right</source>
        <translation>Weg C rechts</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Single Ended</source>
        <translation>Unsymmetrisch</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Balanced</source>
        <translation>Symmetrisch</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <location filename="../src/readback/compare.cpp" line="-236"/>
        <location filename="../src/sheet/sheet_content.cpp" line="+46"/>
        <source>Main Input</source>
        <translation>Haupteingang</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Way A Output</source>
        <translation>Ausgang Weg A</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Way B Output</source>
        <translation>Ausgang Weg B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disable</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>DAC</source>
        <translation>DAC</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amplifier</source>
        <translation>Verstärker</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Player</source>
        <translation>Zuspieler</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Link Ways Gain</source>
        <translation>Verstärkung der Wege koppeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Link Channels</source>
        <translation>Kanäle koppeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+8"/>
        <location line="+6"/>
        <location filename="../src/device/firmware.cpp" line="-151"/>
        <location line="+24"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="-11"/>
        <location filename="../src/model/shell.cpp" line="+38"/>
        <location line="+1"/>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Notify when offline</source>
        <translation>Hinweis, wenn offline</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download configuration at connection</source>
        <translation>Konfiguration beim Verbinden laden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Browse File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location filename="../src/model/effects.cpp" line="+0"/>
        <location filename="../src/readback/compare.cpp" line="+262"/>
        <location filename="../src/device/firmware.cpp" line="-45"/>
        <location filename="../src/device/serial_link.cpp" line="-90"/>
        <location filename="../src/device/way_commands.cpp" line="-333"/>
        <source>Reminder</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location filename="../src/model/layout.h" line="-9"/>
        <source>Shelving Low Pass Freq. (Hz)</source>
        <translation>Shelving-Tiefpass Freq. (Hz)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shelving High Pass Freq. (Hz)</source>
        <translation>Shelving-Hochpass Freq. (Hz)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2 Poles Low Pass Freq. (Hz)</source>
        <translation>Tiefpass 2. Ordnung Freq. (Hz)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2P LP Q</source>
        <translation>Güte TP 2. Ordn.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2 Poles High Pass Freq. (Hz)</source>
        <translation>Hochpass 2. Ordnung Freq. (Hz)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2P HP Q</source>
        <translation>Güte HP 2. Ordn.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Notch 1 Frequency (Hz)</source>
        <translation>Kerbfilter 1 Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notch 1 Q</source>
        <translation>Kerbfilter 1 Güte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notch 2 Frequency (Hz)</source>
        <translation>Kerbfilter 2 Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notch 2 Q</source>
        <translation>Kerbfilter 2 Güte</translation>
    </message>
    <message>
        <location filename="../src/model/routing.cpp" line="-5"/>
        <source>Way A</source>
        <translation>Weg A</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Way B</source>
        <translation>Weg B</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Way C</source>
        <translation>Weg C</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Way A+B</source>
        <translation>Weg A+B</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Way A+B Left</source>
        <translation>Weg A+B links</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way A+B Right</source>
        <translation>Weg A+B rechts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way B+C</source>
        <translation>Weg B+C</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Way B+C Left</source>
        <translation>Weg B+C links</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way B+C Right</source>
        <translation>Weg B+C rechts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way A+B+C</source>
        <translation>Weg A+B+C</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Way A+B+C Left</source>
        <translation>Weg A+B+C links</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way A+B+C Right</source>
        <translation>Weg A+B+C rechts</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>(Linked to A)</source>
        <translation>(gekoppelt an A)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(Linked to A Left)</source>
        <translation>(gekoppelt an A links)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(Linked to A Right)</source>
        <translation>(gekoppelt an A rechts)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(Linked to B)</source>
        <translation>(gekoppelt an B)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(Linked to B Left)</source>
        <translation>(gekoppelt an B links)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(Linked to B Right)</source>
        <translation>(gekoppelt an B rechts)</translation>
    </message>
    <message>
        <location filename="../src/design/design_flow.cpp" line="-7"/>
        <location line="+22"/>
        <location filename="../src/readback/download.cpp" line="+39"/>
        <location filename="../src/readback/dump.cpp" line="+4"/>
        <location filename="../src/readback/presets.cpp" line="+1"/>
        <location filename="../src/device/firmware.cpp" line="-171"/>
        <location line="+85"/>
        <location line="+218"/>
        <location filename="../src/device/serial_link.cpp" line="-95"/>
        <location line="+33"/>
        <location line="+7"/>
        <location filename="../src/device/way_commands.cpp" line="-39"/>
        <location line="+88"/>
        <location filename="../src/document/document.cpp" line="-92"/>
        <location line="+11"/>
        <location filename="../src/files/vkd.cpp" line="-120"/>
        <location line="+146"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="-15"/>
        <location filename="../src/readback/compare.cpp" line="-26"/>
        <location filename="../src/device/config_commands.cpp" line="+0"/>
        <location filename="../src/device/firmware.cpp" line="-307"/>
        <location line="+71"/>
        <location filename="../src/device/serial_link.cpp" line="-20"/>
        <location filename="../src/device/way_commands.cpp" line="-80"/>
        <location line="+71"/>
        <location line="+5"/>
        <location line="+9"/>
        <location line="+179"/>
        <location line="+28"/>
        <location line="+21"/>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <location filename="../src/readback/compare.cpp" line="-238"/>
        <location filename="../src/sheet/sheet_content.cpp" line="-1"/>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/sheet/sheet_content.cpp" line="+2"/>
        <source>Input to Way B</source>
        <translation>Eingang von Weg B</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/sheet/sheet_content.cpp" line="+1"/>
        <source>Input to Way C</source>
        <translation>Eingang von Weg C</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/sheet/sheet_content.cpp" line="+1"/>
        <source>Remote On/Off Sense</source>
        <translation>Fernein-/ausschaltung</translation>
    </message>
    <message>
        <location line="+24"/>
        <location filename="../src/readback/in_step.cpp" line="-110"/>
        <location filename="../src/sheet/sheet_content.cpp" line="-5"/>
        <source>General Configuration</source>
        <translation>Allgemeine Konfiguration</translation>
    </message>
    <message>
        <location filename="../src/plots/response.cpp" line="+327"/>
        <source>Sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sum Left</source>
        <translation>Summe links</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sum Right</source>
        <translation>Summe rechts</translation>
    </message>
    <message>
        <location filename="../src/plots/smoothing.cpp" line="+106"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1/48 octave</source>
        <translation>1/48 Oktave</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1/24 octave</source>
        <translation>1/24 Oktave</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1/12 octave</source>
        <translation>1/12 Oktave</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1/6 octave</source>
        <translation>1/6 Oktave</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1/3 octave</source>
        <translation>1/3 Oktave</translation>
    </message>
    <message>
        <location filename="../src/device/firmware.cpp" line="-16"/>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An update cannot be stopped once the memory is erased: the crossover would be left without working firmware. Hide keeps it running.</source>
        <translation>Eine Aktualisierung lässt sich nicht anhalten, sobald der Speicher gelöscht ist: Die Frequenzweiche bliebe ohne funktionierende Firmware. Ausblenden lässt sie weiterlaufen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+94"/>
        <source>Update Firmware</source>
        <translation>Firmware aktualisieren</translation>
    </message>
    <message>
        <location filename="../src/device/firmware.h" line="-5"/>
        <source>Deleting memory</source>
        <translation>Speicher wird gelöscht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Update Completed</source>
        <translation>Aktualisierung abgeschlossen</translation>
    </message>
    <message>
        <location filename="../src/device/way_commands.cpp" line="-211"/>
        <source>Way A Left Path Error</source>
        <translation>Weg A links: Pfadfehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Way B Left Path Error</source>
        <translation>Weg B links: Pfadfehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way C Left Path Error</source>
        <translation>Weg C links: Pfadfehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Way A right Path Error</source>
        <translation>Weg A rechts: Pfadfehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Way B right Path Error</source>
        <translation>Weg B rechts: Pfadfehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Way C right Path Error</source>
        <translation>Weg C rechts: Pfadfehler</translation>
    </message>
</context>
<context>
    <name>Plots</name>
    <message>
        <location filename="../src/plots/axis_ticks.cpp" line="+152"/>
        <source>Level (dB)</source>
        <translation>Pegel (dB)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Phase (%1)</source>
        <translation>Phase (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Group delay (ms)</source>
        <translation>Gruppenlaufzeit (ms)</translation>
    </message>
    <message>
        <location filename="../src/plots/measured.cpp" line="+64"/>
        <source>Measured (%1)</source>
        <translation>Gemessen (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measured minus %1</source>
        <translation>Gemessen minus %1</translation>
    </message>
    <message>
        <location filename="../src/plots/plot_model.cpp" line="+22"/>
        <location filename="../src/sheet/sheet_content.cpp" line="+138"/>
        <source>%1 (electrical)</source>
        <translation>%1 (elektrisch)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (minimum phase)</source>
        <translation>%1 (minimalphasig)</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>Step response</source>
        <translation>Sprungantwort</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time (ms)</source>
        <translation>Zeit (ms)</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Difference (%1)</source>
        <translation>Differenz (%1)</translation>
    </message>
    <message>
        <location filename="../src/plots/readout.cpp" line="+87"/>
        <source>%1 at %2</source>
        <translation>%1 bei %2</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <location filename="../src/readback/presets.cpp" line="-43"/>
        <source>Preset %1: %2</source>
        <translation>Voreinstellung %1: %2</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>cannot be read; the window is as it was</source>
        <translation>lässt sich nicht lesen; das Fenster ist unverändert</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>opened (the port is Offline: nothing sent)</source>
        <translation>geöffnet (der Anschluss ist offline: nichts gesendet)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>not sent: it would hurt a protected way; the window is as it was</source>
        <translation>nicht gesendet: sie würde einem geschützten Weg schaden; das Fenster ist unverändert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not sent: its protected ways are not known; the window is as it was</source>
        <translation>nicht gesendet: ihre geschützten Wege sind unbekannt; das Fenster ist unverändert</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>refused by the crossover (&quot;%1&quot;); it may hold part of it; the window is as it was</source>
        <translation>von der Frequenzweiche abgelehnt („%1“); sie enthält vielleicht einen Teil davon; das Fenster ist unverändert</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not reached; the crossover may hold part of it; the window is as it was</source>
        <translation>nicht erreicht; die Frequenzweiche enthält vielleicht einen Teil davon; das Fenster ist unverändert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not reached; the window is as it was</source>
        <translation>nicht erreicht; das Fenster ist unverändert</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the crossover already holds it</source>
        <translation>die Frequenzweiche enthält sie bereits</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>switched, 1 command sent</source>
        <translation>umgeschaltet, 1 Befehl gesendet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>switched, %1 commands sent</source>
        <translation>umgeschaltet, %1 Befehle gesendet</translation>
    </message>
</context>
<context>
    <name>Protection</name>
    <message>
        <location filename="../src/plots/protection.cpp" line="+121"/>
        <source>%1 plays down to %2 Hz at %3 dB; it is protected below %4 Hz</source>
        <translation>%1 spielt bis hinab zu %2 Hz mit %3 dB; er ist unter %4 Hz geschützt</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1: protected below %2 Hz</source>
        <translation>%1: geschützt unter %2 Hz</translation>
    </message>
</context>
<context>
    <name>Serial</name>
    <message>
        <location filename="../src/serial/port_lock.cpp" line="+50"/>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a symbolic link</source>
        <translation>ein symbolischer Link</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>its lock file %1 is %2, not a lock file, and this program will not touch it: whoever put it there, or the administrator, must remove it (%3)</source>
        <translation>seine Sperrdatei %1 ist %2, keine Sperrdatei, und dieses Programm fasst sie nicht an: Wer sie dort angelegt hat, oder der Administrator, muss sie entfernen (%3)</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>%1 (pid %2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A program</source>
        <translation>Ein Programm</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>It probes USB serial adapters for modems: stop it with &quot;sudo systemctl stop ModemManager&quot;, or keep it off the adapter with a udev rule that sets ID_MM_DEVICE_IGNORE=1, then plug the crossover in again.</source>
        <translation>Es prüft USB-Seriell-Adapter auf Modems: Beenden Sie es mit „sudo systemctl stop ModemManager“ oder halten Sie es mit einer udev-Regel, die ID_MM_DEVICE_IGNORE=1 setzt, vom Adapter fern; stecken Sie die Frequenzweiche dann neu ein.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>It takes USB serial adapters for Braille displays: unless one is in use, remove it (&quot;sudo apt remove brltty&quot;) and plug the crossover in again.</source>
        <translation>Es hält USB-Seriell-Adapter für Braillezeilen: Wenn keine benutzt wird, entfernen Sie es („sudo apt remove brltty“) und stecken Sie die Frequenzweiche neu ein.</translation>
    </message>
    <message>
        <location filename="../src/serial/qt_port_discovery.cpp" line="+62"/>
        <source>pseudo-terminal</source>
        <translation>Pseudo-Terminal</translation>
    </message>
    <message>
        <location filename="../src/serial/qt_serial_port.cpp" line="+80"/>
        <source>it is locked</source>
        <translation>er ist gesperrt</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Device or resource busy</source>
        <translation>Das Gerät oder die Ressource ist belegt</translation>
    </message>
    <message>
        <location filename="../src/serial/win_comm_port.cpp" line="+85"/>
        <source>Close the program that has it open, then try again.</source>
        <translation>Schließen Sie das Programm, das ihn geöffnet hat, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>it does not take 19200 baud, 8 data bits, no parity, 1 stop bit (%1)</source>
        <translation>er nimmt 19200 Baud, 8 Datenbits, keine Parität, 1 Stoppbit nicht an (%1)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+5"/>
        <source>the port did not take the bytes</source>
        <translation>der Anschluss hat die Bytes nicht angenommen</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+35"/>
        <location line="+5"/>
        <location line="+9"/>
        <source>the port stopped reading</source>
        <translation>der Anschluss hat aufgehört zu lesen</translation>
    </message>
</context>
<context>
    <name>Sheet</name>
    <message>
        <location filename="../src/sheet/sheet_content.cpp" line="-157"/>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Driver</source>
        <translation>Chassis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Driver offset</source>
        <translation>Versatz des Chassis</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Driver wired</source>
        <translation>Polung des Chassis</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>in reverse</source>
        <translation>verpolt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Protect below</source>
        <translation>Schutz unter</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Both channels</source>
        <translation>Beide Kanäle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Left channel</source>
        <translation>Linker Kanal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Right channel</source>
        <translation>Rechter Kanal</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Settings sheet</source>
        <translation>Einstellblatt</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Link Channels is checked: the right ways are set as the left ones.</source>
        <translation>Kanäle koppeln ist aktiviert: Die rechten Wege sind wie die linken eingestellt.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1, acoustic: %2</source>
        <translation>%1, akustisch: %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>group delay</source>
        <translation>Gruppenlaufzeit</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>step response</source>
        <translation>Sprungantwort</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The plots show what the listener hears: each way through its driver, and the sums.</source>
        <translation>Die Diagramme zeigen, was der Hörer hört: jeden Weg über sein Chassis, und die Summen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not drawn: the driver of %1</source>
        <translation>Nicht gezeichnet: das Chassis von %1</translation>
    </message>
</context>
<context>
    <name>Sound card</name>
    <message>
        <location filename="../src/audio/rt_audio.cpp" line="+135"/>
        <location line="+143"/>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <location line="-142"/>
        <source>none</source>
        <translation>keinem</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>%1 channel</source>
        <translation>%1 Kanal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 channels</source>
        <translation>%1 Kanäle</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1 is busy: another program is using it. Close that program, or pick another device.</source>
        <translation>%1 ist belegt: Ein anderes Programm verwendet es. Schließen Sie dieses Programm oder wählen Sie ein anderes Gerät.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 cannot be opened: its sound system stopped answering.</source>
        <translation>%1 lässt sich nicht öffnen: Sein Soundsystem antwortet nicht mehr.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 cannot be opened: %2.</source>
        <translation>%1 lässt sich nicht öffnen: %2.</translation>
    </message>
    <message>
        <location line="+107"/>
        <source>%1 stopped working during the measurement (%2).</source>
        <translation>%1 hat während der Messung aufgehört zu arbeiten (%2).</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>The %1 server stopped: the measurement on %2 ended.</source>
        <translation>Der %1-Server wurde beendet: Die Messung auf %2 ist beendet.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 stopped delivering sound: the measurement ended.</source>
        <translation>%1 liefert keinen Ton mehr: Die Messung ist beendet.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 went away during the measurement.</source>
        <translation>%1 ist während der Messung verschwunden.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>A measurement is already running on %1.</source>
        <translation>Auf %1 läuft bereits eine Messung.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The stream was asked for nothing it can do (rate %1 Hz, block %2 frames, %3 out, %4 in).</source>
        <translation>Vom Datenstrom wurde nichts verlangt, was er kann (Rate %1 Hz, Block %2 Frames, %3 aus, %4 ein).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No sound system is running: no %1 device can play and record.</source>
        <translation>Es läuft kein Soundsystem: Kein %1-Gerät kann abspielen und aufnehmen.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No sound device &quot;%1&quot;. The devices now: %2.</source>
        <translation>Kein Soundgerät „%1“. Die Geräte jetzt: %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 plays %2; the measurement needs %3.</source>
        <translation>%1 spielt %2 ab; die Messung braucht %3.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 records %2; the measurement needs %3 (the microphone and the loopback reference).</source>
        <translation>%1 nimmt %2 auf; die Messung braucht %3 (das Mikrofon und die Referenzschleife).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 does not run at %2 Hz (it takes %3).</source>
        <translation>%1 läuft nicht mit %2 Hz (es nimmt %3).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 cannot be used: Windows&apos; audio resampler, which WASAPI needs, is missing (on an N edition of Windows, install the Media Feature Pack). Pick a DirectSound device instead.</source>
        <translation>%1 ist nicht verwendbar: Der Audio-Resampler von Windows, den WASAPI braucht, fehlt (auf einer N-Edition von Windows installieren Sie das Media Feature Pack). Wählen Sie stattdessen ein DirectSound-Gerät.</translation>
    </message>
</context>
</TS>
