// The main window, TForm1.
#pragma once
