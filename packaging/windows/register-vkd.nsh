; ".vkd" files open in the window on a double-click, with its icon.
WriteRegStr HKCR ".vkd" "" "Velkaron.Configuration"
WriteRegStr HKCR ".vkd" "Content Type" "application/x-velkaron-vkd"
WriteRegStr HKCR "Velkaron.Configuration" "" "Velkaron crossover configuration"
WriteRegStr HKCR "Velkaron.Configuration\DefaultIcon" "" "$INSTDIR\velkaron.exe,0"
WriteRegStr HKCR "Velkaron.Configuration\shell\open\command" "" '"$INSTDIR\velkaron.exe" "%1"'
; Explorer shows the new type at once.
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
