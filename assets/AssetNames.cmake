# The names of the eleven files the generator draws and the program reads, in one place: the asset
# build makes them, and the browser's page fetches them by these names. The models come first: the
# sofa, then the animated model.
set(WALKTHROUGH_ASSET_NAMES
  "Диван.gms"
  "Tor3.gms"
  "casual02_m_251.bmp"
  "Копия Ступенька2.bmp"
  "ступен2.bmp"
  "Дверь.bmp"
  "дверь6.bmp"
  "Безымянный2.bmp"
  "Копия Дверь6.bmp"
  "post-51-11520725011.bmp"
  "123321.bmp")
