; Takes back what register-vkd.nsh wrote: ".vkd" only while it still names
; this program's type (another program may have taken it over since).
ReadRegStr $0 HKCR ".vkd" ""
StrCmp $0 "Velkaron.Configuration" 0 +2
DeleteRegKey HKCR ".vkd"
DeleteRegKey HKCR "Velkaron.Configuration"
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
