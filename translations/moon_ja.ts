<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>moon</name>
    <message>
        <source>No file name was given.</source>
        <translation>ファイル名が指定されていません。</translation>
    </message>
    <message>
        <source>%1 was not found.</source>
        <translation>「%1」が見つかりません。</translation>
    </message>
    <message>
        <source>%1: the symbolic links lead round in a loop.</source>
        <translation>「%1」のシンボリックリンクが循環しています。</translation>
    </message>
    <message>
        <source>%1: the name is longer than the system allows.</source>
        <translation>「%1」は名前が長すぎます。</translation>
    </message>
    <message>
        <source>%1: permission denied.</source>
        <translation>「%1」にアクセスする権限がありません。</translation>
    </message>
    <message>
        <source>%1 is a folder; give the name of a file.</source>
        <translation>「%1」はフォルダーです。ファイルの名前を指定してください。</translation>
    </message>
    <message>
        <source>%1 is not a regular file (a device or a pipe, for example).</source>
        <translation>「%1」は普通のファイルではありません（デバイスやパイプなど）。</translation>
    </message>
    <message>
        <source>Cannot open %1 (%2).</source>
        <translation>「%1」を開けません（%2）。</translation>
    </message>
    <message>
        <source>%1 cannot be read as a picture (%2).</source>
        <translation>「%1」は画像として読めません（%2）。</translation>
    </message>
    <message>
        <source>%1 is cut short: the file ends before the picture does.</source>
        <translation>「%1」は途中で切れています。画像の終わりまでのデータがありません。</translation>
    </message>
    <message>
        <source>%1: %2 pixels are too many; the limit is %3 MiB.</source>
        <translation>「%1」の %2 画素は大きすぎます。上限は %3 MiB です。</translation>
    </message>
    <message>
        <source>Not enough memory for %1.</source>
        <translation>「%1」のためのメモリが足りません。</translation>
    </message>
    <message>
        <source>Cannot read the FITS photo %1: the FITS library cfitsio was not found.</source>
        <translation>FITS の写真「%1」を読めません（FITS を読むライブラリ cfitsio が見つかりません）。</translation>
    </message>
    <message>
        <source>Cannot read the FITS photo %1 (%2).</source>
        <translation>FITS の写真「%1」を読めません（%2）。</translation>
    </message>
    <message>
        <source>The FITS file %1 holds no image.</source>
        <translation>FITS の写真「%1」に画像がありません。</translation>
    </message>
    <message>
        <source>The FITS photo %1 is an image of %2 axes; images of 2 or 3 axes are read.</source>
        <translation>FITS の写真「%1」は %2 次元の画像です。2 次元か 3 次元の画像を読みます。</translation>
    </message>
    <message>
        <source>An axis of the FITS photo %1 has the size 0.</source>
        <translation>FITS の写真「%1」は画像の軸の大きさが 0 です。</translation>
    </message>
    <message>
        <source>%1: unknown format; end the name with .bmp, .png, .tif, .tiff, .fits or .fit.</source>
        <translation>「%1」の形式が分かりません。名前の終わりを .bmp、.png、.tif（.tiff）、.fits（.fit）のどれかにしてください。</translation>
    </message>
    <message>
        <source>Cannot create %1 (%2).</source>
        <translation>「%1」を作成できません（%2）。</translation>
    </message>
    <message>
        <source>Cannot write %1: the disk is full.</source>
        <translation>「%1」を書き込めません。ディスクの空きが足りません。</translation>
    </message>
    <message>
        <source>Cannot write %1: the file size limit is reached.</source>
        <translation>「%1」を書き込めません。ファイルの大きさの上限に達しました。</translation>
    </message>
    <message>
        <source>Cannot write %1 (%2).</source>
        <translation>「%1」を書き込めません（%2）。</translation>
    </message>
    <message>
        <source>The two reference points' longitudes and latitudes name the same place on the Moon.</source>
        <translation>2つの基準点の緯度・経度が月面上の同じ位置を指しています。</translation>
    </message>
    <message>
        <source>The two reference points were clicked on the same pixel of the photo.</source>
        <translation>2つの基準点が写真上の同じ画素でクリックされています。</translation>
    </message>
    <message>
        <source>The disc centre lies too far from the photo (beyond -32768..32767).</source>
        <translation>月面中心の写真上の位置が大きすぎます（-32768〜32767 の範囲外）。</translation>
    </message>
    <message>
        <source>The longitudes and latitudes are too large to compute with.</source>
        <translation>緯度・経度の値が大きすぎて計算できません。</translation>
    </message>
    <message>
        <source>The map's width or height is too large (32764 at most).</source>
        <translation>展開図の幅・高さが大きすぎます（32764 まで）。</translation>
    </message>
    <message>
        <source>The map's width or height is too small (-3 at least).</source>
        <translation>展開図の幅・高さが小さすぎます（-3 まで）。</translation>
    </message>
    <message>
        <source>The registration needs two or more reference points, or the disc's edge and one.</source>
        <translation>位置合わせには基準点が2つ以上（月面の縁を使うときは1つ以上）必要です。</translation>
    </message>
    <message>
        <source>Reference point %1 is not a number that can be computed with.</source>
        <translation>基準点 %1 の値が計算できる数ではありません。</translation>
    </message>
    <message>
        <source>Reference point %1 lies on the far side of the Moon at this view centre.</source>
        <translation>基準点 %1 はこの月面中心点では月の裏側にあります。</translation>
    </message>
    <message>
        <source>The reference points all name one place on the Moon's disc.</source>
        <translation>基準点の緯度・経度がすべて月面上の同じ位置を指しています。</translation>
    </message>
    <message>
        <source>The reference points all lie on one pixel of the photo.</source>
        <translation>基準点がすべて写真上の同じ画素にあります。</translation>
    </message>
    <message>
        <source>Reference point %1 lies outside the Moon's disc.</source>
        <translation>基準点 %1 が月面の縁の外にあります。</translation>
    </message>
    <message>
        <source>The points fit a photo that is not mirror-reversed far better.</source>
        <translation>基準点は鏡像でない写真のほうがずっとよく合います。</translation>
    </message>
    <message>
        <source>The points fit a mirror-reversed photo far better.</source>
        <translation>基準点は鏡像の写真のほうがずっとよく合います。</translation>
    </message>
    <message>
        <source>The reference points disagree by more than %1 pixels on average; check their positions and the view centre.</source>
        <translation>基準点どうしが平均 %1 画素を超えて食い違います。位置と撮影時の月面中心点を確かめてください。</translation>
    </message>
    <message>
        <source>The reference points disagree by more than %2 pixels on average; point %1 lies far from where the others put it: check its position and its crater.</source>
        <translation>基準点どうしが平均 %2 画素を超えて食い違います。点 %1 がほかの点の示す位置から大きく外れています。その位置とクレーターを確かめてください。</translation>
    </message>
    <message>
        <source>No disc stands out from the sky in this photo.</source>
        <translation>この写真には空から浮かび上がる月面がありません。</translation>
    </message>
    <message>
        <source>No lit limb of the Moon was found in this photo.</source>
        <translation>この写真に月面の明るい縁が見つかりません。</translation>
    </message>
    <message>
        <source>Too little of the lit limb shows to fit the disc.</source>
        <translation>月面の明るい縁が少なすぎて円を当てはめられません。</translation>
    </message>
    <message>
        <source>The edge found is not the circle of a limb.</source>
        <translation>見つかった縁は月の縁の円ではありません。</translation>
    </message>
    <message>
        <source>Too little of the lit disc lies away from the limb and the terminator to match.</source>
        <translation>縁と明暗境界から離れた明るい月面が少なすぎて照合できません。</translation>
    </message>
    <message>
        <source>The photo does not match the Moon drawn at this registration (match %1); check the view centre and the reference points.</source>
        <translation>写真がこの位置合わせで描いた月面図と合いません（相関 %1）。撮影時の月面中心点と基準点を確かめてください。</translation>
    </message>
    <message>
        <source>The match wandered far from the registration it started from; check the view centre and the reference points.</source>
        <translation>照合が元の位置合わせから大きく外れました。撮影時の月面中心点と基準点を確かめてください。</translation>
    </message>
    <message>
        <source>The match cannot place the disc to a quarter of a pixel (about %1 px): the lit surface shows too little of the albedo map's detail beside its relief and noise.</source>
        <translation>照合では円盤の位置を 0.25 画素以内に決められません（約 %1 px）：明るい月面に、起伏と雑音に比べてアルベド図の細部が少なすぎます。</translation>
    </message>
    <message>
        <source>The refraction's squeeze cannot be told from this photo, and one it hides would move the disc by about %1 px, more than a quarter of a pixel; give the time the photo was taken and the observer's site, from which the squeeze follows.</source>
        <translation>この写真からは大気差による円盤の縮みを読み取れず、隠れた縮みが円盤を約 %1 px（0.25 画素を超えて）動かしうるため精密化できません。縮みを求められるよう、撮影日時と観測地を指定してください。</translation>
    </message>
    <message>
        <source>Cannot refine: %1 The clicks' registration is kept.</source>
        <translation>精密化できません：%1クリックの位置合わせのままです。</translation>
    </message>
    <message>
        <source>Registration from the disc's edge and the match against the albedo map (clicks -&gt; refined)
Scale: %1 -&gt; %2 pixels per Moon radius
Rotation: %3 -&gt; %4 degrees
Disc centre: (%5, %6) -&gt; (%7, %8)
</source>
        <translation>縁と月面図の照合による位置合わせ（クリック → 精密化）
縮尺：%1 → %2 画素／月半径
回転：%3 → %4 度
月面中心：(%5, %6) → (%7, %8)
</translation>
    </message>
    <message>
        <source>Reference points' residuals: %1 pixels
</source>
        <translation>基準点の残差：%1 画素
</translation>
    </message>
    <message>
        <source>Edge residual: %1 pixels (%2 % of the circumference)
</source>
        <translation>縁の残差：%1 画素（円周の %2 %）
</translation>
    </message>
    <message>
        <source>Match: %1; the disc moved %2 pixels (RMS); its error about %3 pixels
</source>
        <translation>照合の相関：%1　月面上の移動：%2 画素（RMS）　誤差：約 %3 画素
</translation>
    </message>
    <message>
        <source>Position angle P of the Moon's axis at the time of the photo: %1 degrees
</source>
        <translation>撮影日時の月の自転軸の位置角 P：%1 度
</translation>
    </message>
    <message>
        <source>Develop with this registration?</source>
        <translation>この位置合わせで展開しますか？</translation>
    </message>
    <message>
        <source>  line %1: %2</source>
        <translation>  %1 行目: %2</translation>
    </message>
    <message>
        <source>%1 is the photo of line %2; it is not replaced</source>
        <translation>「%1」は %2 行目の写真です。上書きしません</translation>
    </message>
    <message>
        <source>--coverage and --mosaic both name %1</source>
        <translation>--coverage と --mosaic がどちらも「%1」を指しています</translation>
    </message>
    <message>
        <source>%1 changed while it was read</source>
        <translation>「%1」は読み込みの間に変わりました</translation>
    </message>
    <message>
        <source>--map-size %1,%2: the width and the height must each lie between 0 and 32764 (a map of W+1 x H+1 pixels)</source>
        <translation>--map-size %1,%2: 幅・高さはそれぞれ 0 から 32764 までです（展開図は W+1 × H+1 画素）</translation>
    </message>
    <message>
        <source>a mosaic of %1 x %2 pixels needs %3 GB of memory, more than the %4 GB here</source>
        <translation>%1 × %2 画素のモザイクには %3 GB のメモリが必要で、このコンピューターの %4 GB を超えます</translation>
    </message>
    <message>
        <source>%1 of %2 lines of %3 failed:</source>
        <translation>「%3」の %2 行のうち %1 行が失敗しました:</translation>
    </message>
    <message>
        <source>no photo of %1 could be registered; nothing written</source>
        <translation>「%1」のどの写真も位置合わせできませんでした。何も書き込んでいません</translation>
    </message>
    <message>
        <source>not enough memory for a mosaic of %1 x %2 pixels</source>
        <translation>%1 × %2 画素のモザイクのためのメモリが足りません</translation>
    </message>
    <message>
        <source>none of the photos shows any of the map (--map-centre %1,%2, --map-size %3,%4); nothing written</source>
        <translation>どの写真も展開図（--map-centre %1,%2、--map-size %3,%4）のどこも写していません。何も書き込んでいません</translation>
    </message>
    <message>
        <source>the mosaic leaves out the lines below</source>
        <translation>モザイクには次の行が入っていません</translation>
    </message>
    <message>
        <source>registering %1 photos </source>
        <translation>写真 %1 枚の位置合わせ </translation>
    </message>
    <message>
        <source>composing %1 photos </source>
        <translation>写真 %1 枚の合成 </translation>
    </message>
    <message>
        <source>--%1 needs --mosaic</source>
        <translation>--%1 には --mosaic が必要です</translation>
    </message>
    <message>
        <source>--mosaic needs --batch: the session's photos come from its file</source>
        <translation>--mosaic には --batch が必要です（セッションの写真はそのファイルから読みます）</translation>
    </message>
    <message>
        <source>--far-side does not apply to --mosaic, which takes each photo's near side only</source>
        <translation>--far-side は --mosaic には使えません（モザイクは各写真の表側だけを使います）</translation>
    </message>
    <message>
        <source>time and %1 both set the view centre; give one of them</source>
        <translation>time と %1 の両方が月面中心を決めています。どちらか一方にしてください</translation>
    </message>
    <message>
        <source>time: expected a date and time such as 2026-12-20T02:00:00Z, got &quot;%1&quot;</source>
        <translation>time: 2026-12-20T02:00:00Z のような日時が必要ですが「%1」でした</translation>
    </message>
    <message>
        <source>--projection orthographic: the map centre %1,%2 lies on the far side of the view centre %3,%4, so the map would show none of the photograph</source>
        <translation>--projection orthographic：展開図中心 %1,%2 は撮影時の月面中心点 %3,%4 から見て裏側にあり、展開図に写真が何も写りません</translation>
    </message>
    <message>
        <source>%1: a BMP holds 8 bits a channel and the photo %2 has 16; name the map .png, .tif or .fits to keep its depth</source>
        <translation>%1：BMP は 1 チャンネル 8 ビットまでですが、写真 %2 は 16 ビットです。深さを保つには展開図の名前を .png、.tif、.fits のどれかにしてください</translation>
    </message>
    <message>
        <source>%1: a BMP or PNG cannot hold the floating-point values of the photo %2; name the map .tif or .fits to keep them</source>
        <translation>%1：BMP と PNG には写真 %2 の浮動小数点の値を保存できません。値を保つには展開図の名前を .tif か .fits にしてください</translation>
    </message>
    <message>
        <source>cannot create the folder %1 for %2</source>
        <translation>%2 のためのフォルダー %1 を作成できません</translation>
    </message>
    <message>
        <source>expected %1, got %2</source>
        <translation>%1 のどれかを指定してください（指定：%2）</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>expected map pixels per Moon radius, a number above 0, got %1</source>
        <translation>月の半径あたりの展開図の画素数を 0 より大きい数で指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected two decimal numbers COL,ROW, got %1</source>
        <translation>COL,ROW の 2 つの 10 進数を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected four decimal numbers COL,ROW,LON,LAT or COL,ROW,NAME, got %1</source>
        <translation>COL,ROW,LON,LAT の 4 つの 10 進数か COL,ROW,NAME を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected a whole number of threads from 1 to 1024, got %1</source>
        <translation>スレッド数を 1 から 1024 の整数で指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected mirror or mask, got %1</source>
        <translation>mirror か mask を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected nearest or bilinear, got %1</source>
        <translation>nearest か bilinear を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected a spacing in degrees above 0 and up to 360, got %1</source>
        <translation>間隔を 0 より大きく 360 以下の度数で指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected a colour as #RRGGBB or a name such as red, got %1</source>
        <translation>色を #RRGGBB か red などの名前で指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected a UTC date and time such as 2026-12-20T02:00:00Z, got %1</source>
        <translation>2026-12-20T02:00:00Z のような UTC の日時を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected LON,LAT or LON,LAT,HEIGHT_M (degrees east and north, metres; longitude within -360..360, latitude within -90..90, height within -100000..100000), got %1</source>
        <translation>LON,LAT か LON,LAT,HEIGHT_M を指定してください（東経・北緯の度とメートル。経度は -360..360、緯度は -90..90、高さは -100000..100000 の範囲。指定：%1）</translation>
    </message>
    <message>
        <source>--time and --view-centre both set the view centre; give one of them</source>
        <translation>--time と --view-centre はどちらも撮影時の月面中心点を決めます。どちらか一方を指定してください</translation>
    </message>
    <message>
        <source>--site needs --time</source>
        <translation>--site には --time が必要です</translation>
    </message>
    <message>
        <source>--print-view-centre needs --time</source>
        <translation>--print-view-centre には --time が必要です</translation>
    </message>
    <message>
        <source>--print-view-centre takes no file names</source>
        <translation>--print-view-centre にはファイル名を指定できません</translation>
    </message>
    <message>
        <source>--albedo needs --refine</source>
        <translation>--albedo には --refine が必要です</translation>
    </message>
    <message>
        <source>--batch takes photos, outputs, clicks and points from its file, not from the command line</source>
        <translation>--batch は写真・出力・クリック・点をそのファイルから読みます。コマンドラインには指定できません</translation>
    </message>
    <message>
        <source>expected PHOTO and OUT.bmp, got %1 file names</source>
        <translation>PHOTO と OUT.bmp を指定してください（ファイル名が %1 個あります）</translation>
    </message>
    <message>
        <source>--%1 COL,ROW (or --xy%2 X,Y) is missing</source>
        <translation>--%1 COL,ROW（または --xy%2 X,Y）がありません</translation>
    </message>
    <message>
        <source>--click2 needs --click1</source>
        <translation>--click2 には --click1 が必要です</translation>
    </message>
    <message>
        <source>expected a longitude in degrees from %2 to %3, got %1</source>
        <translation>経度を %2 から %3 の度数で指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected a latitude in degrees from %2 to %3, got %1</source>
        <translation>緯度を %2 から %3 の度数で指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected a pixel position from %2 to %3, got %1</source>
        <translation>画素の位置を %2 から %3 で指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>expected a decimal number, got %1</source>
        <translation>10 進数を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 には値を指定できません</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>%1 というオプションはありません</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <source>expected two decimal numbers A,B, got %1</source>
        <translation>A,B の 2 つの 10 進数を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>give the clicks as --click1 and --click2 (rows from the top) or as --xy1 and --xy2 (the window's X,Y, y up), not both</source>
        <translation>クリックは --click1 と --click2（行は上から）か、--xy1 と --xy2（ウィンドウの X,Y、y は上向き）のどちらか一方で指定してください</translation>
    </message>
    <message>
        <source>%1 (see --help)</source>
        <translation>%1。詳しくは --help を参照してください</translation>
    </message>
    <message>
        <source>%1 is %2 pixels tall; photos up to 32768 pixels tall can be registered</source>
        <translation>「%1」は高さ %2 画素です。位置合わせできる写真の高さは 32768 画素までです</translation>
    </message>
    <message>
        <source>--click%1 lies outside 16-bit photo coordinates</source>
        <translation>--click%1 が 16 ビットの写真座標の範囲外です</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>警告: %1</translation>
    </message>
    <message>
        <source>scale %1 px per Moon radius, rotation %2 deg, centreX %3, centreY %4</source>
        <translation>縮尺 月の半径あたり %1 px、回転 %2 度、中心X %3、中心Y %4</translation>
    </message>
    <message>
        <source>, mirrored</source>
        <translation>、鏡像</translation>
    </message>
    <message>
        <source>click %1</source>
        <translation>クリック %1</translation>
    </message>
    <message>
        <source>point %1</source>
        <translation>点 %1</translation>
    </message>
    <message>
        <source>%1 at %2,%3 lies outside the photo of %4 x %5 pixels</source>
        <translation>%2,%3 の%1 が %4 x %5 画素の写真の外にあります</translation>
    </message>
    <message>
        <source>--refine needs the albedo map: %1</source>
        <translation>--refine にはアルベド地図が必要です: %1</translation>
    </message>
    <message>
        <source>registration: %1</source>
        <translation>位置合わせ: %1</translation>
    </message>
    <message>
        <source>map: %1 x %2 pixels written to %3</source>
        <translation>展開図: %1 x %2 画素を「%3」に書き出しました</translation>
    </message>
    <message>
        <source>map: %1 exists, skipped</source>
        <translation>展開図: 「%1」は既にあるので飛ばしました</translation>
    </message>
    <message>
        <source>the output %1 is the photo of line %2; it is not replaced</source>
        <translation>出力「%1」は %2 行目の写真です。上書きしません</translation>
    </message>
    <message>
        <source>the output %1 is also the output of line %2; none of them is written</source>
        <translation>出力「%1」は %2 行目の出力でもあります。どちらも書き出しません</translation>
    </message>
    <message>
        <source>%1 holds no line to develop (photo,output,click1col,click1row,click2col,click2row)</source>
        <translation>「%1」には展開する行がありません（photo,output,click1col,click1row,click2col,click2row）</translation>
    </message>
    <message>
        <source>photo %1 of %2 </source>
        <translation>写真 %1/%2 </translation>
    </message>
    <message>
        <source>%1 is the photo %2 itself; a map is never written over its photo</source>
        <translation>「%1」は写真「%2」そのものです。写真に展開図を上書きすることはありません</translation>
    </message>
    <message>
        <source>not enough memory for a map of %1 x %2 pixels</source>
        <translation>%1 x %2 画素の展開図のためのメモリが足りません</translation>
    </message>
    <message>
        <source>the Moon is %1 degrees below the site's horizon at that time; is the time in UTC (or given with its offset, such as +09:00) and the site's longitude east positive?</source>
        <translation>その時刻、月は観測地の地平線の %1 度下にあります。時刻は UTC（または +09:00 のような時差付き）で、観測地の経度は東経が正になっていますか？</translation>
    </message>
    <message>
        <source>a quoted field is not closed before the end of the file</source>
        <translation>引用符で始まる欄がファイルの終わりまでに閉じていません</translation>
    </message>
    <message>
        <source>expected %1 to %2 fields, then four for each further point, got %3</source>
        <translation>欄は %1 から %2 個、さらに点ごとに 4 個必要です（%3 個あります）</translation>
    </message>
    <message>
        <source>%1 is larger than 4 MiB, more than a session&apos;s list of photos</source>
        <translation>%1 は 4 MiB を超えています。一晩の写真の一覧としては大きすぎます</translation>
    </message>
    <message>
        <source>%1 is not a text file: it holds a NUL byte, as a picture or text saved as UTF-16 does; save the list of photos as UTF-8 or ASCII</source>
        <translation>%1 はテキストファイルではありません。画像や UTF-16 で保存したテキストのように NUL バイトを含んでいます。写真の一覧は UTF-8 か ASCII で保存してください</translation>
    </message>
    <message>
        <source>the photo and the output need names</source>
        <translation>写真と出力には名前が必要です</translation>
    </message>
    <message>
        <source>click %1 falls on a dark pixel (%2,%3): is it on the Moon?</source>
        <translation>クリック %1 は暗い画素 (%2,%3) の上にあります。月の上ですか？</translation>
    </message>
    <message>
        <source>the disc the clicks give (centre %1,%2 with y up, radius %3 pixels)</source>
        <translation>クリックから求めた月面（中心 %1,%2（y は上向き）、半径 %3 画素）</translation>
    </message>
    <message>
        <source>the disc the fit gives (centre %1,%2 with y up, radius %3 pixels)</source>
        <translation>当てはめで求めた月面（中心 %1,%2（y は上向き）、半径 %3 画素）</translation>
    </message>
    <message>
        <source>the disc found with no clicks (centre %1,%2 with y up, radius %3 pixels)</source>
        <translation>クリックなしで見つけた月面（中心 %1,%2（y は上向き）、半径 %3 画素）</translation>
    </message>
    <message>
        <source>the disc the registration file gives (centre %1,%2 with y up, radius %3 pixels)</source>
        <translation>位置合わせファイルが示す月面（中心 %1,%2（y は上向き）、半径 %3 画素）</translation>
    </message>
    <message>
        <source>%1% of the photo's bright pixels lie outside %2: do the clicks' rows count from the top of the photo (--xy1/--xy2 take the window's X,Y, y up)?</source>
        <translation>写真の明るい画素の %1% が%2の外にあります。クリックの行は写真の上から数えていますか（--xy1/--xy2 はウィンドウの X,Y、y は上向き）？</translation>
    </message>
    <message>
        <source>%1% of the photo's bright pixels lie outside %2: the search may have taken something else for the disc (--click1/--click2 register the photo from two clicks)</source>
        <translation>写真の明るい画素の %1% が%2の外にあります。探索が別のものを月面と見たのかもしれません（--click1/--click2 で 2 点のクリックから位置合わせできます）</translation>
    </message>
    <message>
        <source>%1% of the photo's bright pixels lie outside %2: was the registration file saved from another photo, or from one of another size?</source>
        <translation>写真の明るい画素の %1% が%2の外にあります。位置合わせファイルは別の写真、または大きさの違う写真から保存されたものではありませんか？</translation>
    </message>
    <message>
        <source>none of the photo's bright pixels comes near the limb of %1: the scale looks too large for the Moon in the photo</source>
        <translation>写真の明るい画素のどれも%1の縁の近くにありません。縮尺が写真の月に対して大きすぎるようです</translation>
    </message>
    <message>
        <source>line %1, %2: registration: %3; exposure gain %4, offset %5</source>
        <translation>%1 行目、「%2」: 位置合わせ: %3、露出の倍率 %4、オフセット %5</translation>
    </message>
    <message>
        <source>; lit side only, the Sun over %1, %2</source>
        <translation>、照らされた側のみ（太陽直下点 %1, %2）</translation>
    </message>
    <message>
        <source>; shows %1 map pixels</source>
        <translation>、展開図の %1 画素に写っています</translation>
    </message>
    <message>
        <source>mosaic: %1 x %2 pixels at %3 px per Moon radius</source>
        <translation>モザイク: %1 x %2 画素、月の半径あたり %3 px</translation>
    </message>
    <message>
        <source>, as --map-scale asks</source>
        <translation>（--map-scale の指定どおり）</translation>
    </message>
    <message>
        <source>, the largest photo's scale</source>
        <translation>（最も大きい写真の縮尺）</translation>
    </message>
    <message>
        <source> (the photos' scales range from %1 to %2)</source>
        <translation>（写真の縮尺は %1 から %2）</translation>
    </message>
    <message>
        <source>; %1 pixels shown, written to %2</source>
        <translation>、%1 画素に写り、「%2」に書き出しました</translation>
    </message>
    <message>
        <source>coverage written to %1</source>
        <translation>写った範囲を「%1」に書き出しました</translation>
    </message>
    <message>
        <source>Usage: moon-develop PHOTO OUT.bmp --click1 COL,ROW --click2 COL,ROW [options]
  or:  moon-develop --batch SESSION.csv [options]
  or:  moon-develop --mosaic OUT --batch SESSION.csv [options]
  or:  moon-develop --print-view-centre --time UTC [--site LON,LAT[,HEIGHT_M]]

Unfolds the Moon's visible hemisphere in PHOTO into a sinusoidal (equal-area)
map, north up, at the photo's scale, as the window's develop does, or into
another projection (--projection). Two reference craters, clicked in the photo
and of known selenographic position, fix the scale, rotation and disc centre.
The map is written in the format OUT ends with: .bmp (24-bit), .png,
.tif/.tiff, a GeoTIFF in the map's projection on the IAU 2015 Moon sphere, or
.fits/.fit, bottom row first, with FITS WCS keywords on selenographic axes
(SELN/SELT), the registration, the view centre and DATE-OBS from --time.
PNG, TIFF and FITS maps keep the photo's depth and channels: a grey photo gives a
grey map, a 16-bit one a 16-bit map (not to BMP), each pixel a photo pixel's
value (nearest) or bilinear in that depth; a grid on a grey map is drawn in
the grey of its colour. A FITS photo of floating-point or signed values gives
a map of 32-bit floats (TIFF or FITS only), NaN where it shows no data.

Registration and map (degrees unless said; defaults in brackets are the window's):
  --click1 COL,ROW       where reference crater 1 lies in the photo: column from
                         the left, row from the top, in pixels (required unless
                         --point or --limb gives the registration)
  --click2 COL,ROW       the same for reference crater 2 (likewise)
  --xy1 X,Y              reference crater 1 as the window's boxes show it: X
                         from the left, Y upward from the bottom row (in place
                         of --click1; on a photo H pixels tall, ROW = H - 1 - Y)
  --xy2 X,Y              the same for reference crater 2, in place of --click2
  --ref1 LON,LAT         selenographic position of crater 1 (-13.9,-52.0)
  --ref2 LON,LAT         selenographic position of crater 2 (-6.1,-66.2)
  --view-centre LON,LAT  position at the centre of the disc, L0,B0 (6.3,-6.8)
  --time UTC             take the view centre of this instant instead, rounded
                         to 0.001 degree as the window's dialog writes it:
                         2026-12-20T02:00:00Z, or the local time with its
                         offset, 2026-12-20T11:00:00+09:00 (seconds may have a
                         fraction); a warning when the Moon is below the
                         horizon of --site then
  --site LON,LAT[,HEIGHT_M]
                         with --time (or the EXIF time --auto takes): the
                         observer's place, degrees east and north and metres;
                         without it the Earth's centre. An EXIF time or a
                         session line's time with the Moon below its horizon
                         is warned of (a camera's clock or time zone wrong)
  --map-size W,H         map of W+1 x H+1 pixels (700,900)
  --map-centre LON,LAT   position at the centre of the map (-10,-57)

Registration beyond two clicks (the map is the two clicks' without these):
  --point COL,ROW,LON,LAT
                         a further reference point: where it lies in the
                         photo, as --click1, and its selenographic position;
                         repeatable. With --point the clicks and points are
                         fitted by least squares (scale, rotation and a centre
                         to a fraction of a pixel), two points at least; the
                         report gives each point's residual and its residual
                         when left out, and names a point that stands out
  --mirrored             the photo is mirror-reversed (a star diagonal); with
                         three points or more a photo of the other handedness
                         is refused
  --limb                 find the lit limb to a fraction of a pixel and take the
                         disc's centre and radius (the scale) from it; the
                         rotation comes from the clicks and points, one at least
                         With --time only the half of the limb facing the Sun
                         is used.
  --refine               then match the photo against the albedo map drawn at
                         the registration and adjust scale, rotation and centre
                         to a fraction of a pixel; a photo that does not match
                         (wrong view centre or reference, no Moon) is refused
  --auto                 no clicks: find the disc from its lit limb, the Sun's
                         direction from the lit side, the rotation and
                         handedness by matching the photo against the albedo
                         map over every rotation (with --time only near the
                         one the Sun's direction gives; with --mirrored only
                         mirror-reversed), then refine as --refine does; with no
                         --time or --view-centre, the photo's EXIF time. A photo
                         with no disc, an overexposed disc, light beyond the
                         disc (two Moons), two rotations matching nearly as well
                         or none matching is refused, and no map written. Not
                         with --click1, --click2, --xy1, --xy2 or --point. With
                         --batch: the lines with empty click fields; each
                         frame's camera roll (rotation less the axis angle P of
                         its time) chooses between two near-equal rotations of
                         the next, and a frame whose roll differs by more than
                         2 degrees is reported; a line without a time takes
                         its photo's EXIF time, else --time
  --mount KIND           with --batch --auto: equatorial (the default), the
                         camera turning with the sky; or altaz, upright to the
                         horizon, its roll then the rotation less P - q, the
                         parallactic angle q at --site; or auto (with --site):
                         the one of the two under which the frames' rolls
                         scatter less, once they span 1 degree of q (until
                         then, and all through a session too short for that,
                         equatorial), reported with the frame that decides
  --near LON,LAT         with --auto and --photo-scale: a close-up showing no limb,
                         its middle roughly here (or a feature's name), matched
                         against the albedo map lit as at --time (or the line's
                         time, or the photo's EXIF time) over every rotation and
                         place about it; refused without a time, or
                         when featureless, ambiguous or matching too poorly;
                         not with --mosaic, whose panels show other places
  --photo-scale KM       with --near: kilometres per photo pixel at the disc
                         centre, to a tenth or so; --mirrored for a mirror image
  --focal-length MM, --pixel-size UM
                         with --near, in place of --photo-scale: the scale is
                         the pixel size over the focal length at the distance
                         from the observer to --near at the photo's time
  --albedo FILE          with --refine or --auto: the albedo map to match (the
                         one installed with the program)
  --camera MODEL         the camera every fit assumes: perspective (the default),
                         a camera at the Moon's distance, from the ephemeris
                         with --time (from the site with --site, which adds the
                         refraction's squeeze at the Moon's altitude), else the
                         mean distance; or parallel, the plain disc model
  --save-registration FILE  write the registration used, as --json reports it,
                         with its camera, view centre and the photo's size
  --registration FILE    develop with a registration saved by
                         --save-registration instead of fitting one (another
                         channel or frame of the same framing and size)

Drawing:
</source>
        <translation>使い方: moon-develop PHOTO OUT.bmp --click1 COL,ROW --click2 COL,ROW [オプション]
  または: moon-develop --batch SESSION.csv [オプション]
  または: moon-develop --mosaic OUT --batch SESSION.csv [オプション]
  または: moon-develop --print-view-centre --time UTC [--site LON,LAT[,HEIGHT_M]]

PHOTO に写った月の見える半球を、ウィンドウの展開と同じくサイン曲線図法（正積）
の北が上の展開図に写真の縮尺で展開します。別の図法（--projection）も選べます。
写真上でクリックした、月面座標のわかっている 2 つの基準クレーターが縮尺・回転・
月面の中心を決めます。展開図は OUT の拡張子の形式で書き出します: .bmp（24 ビッ
ト）、.png、.tif/.tiff（展開図の図法で IAU 2015 の月球面に置いた GeoTIFF）、
.fits/.fit（下の行から順に、月面座標軸（SELN/SELT）の FITS WCS キーワード、位置
合わせ、撮影時の月面中心点、--time からの DATE-OBS 付き）。PNG・TIFF・FITS の展
開図は写真のビット深度とチャンネルを保ちます: グレーの写真からはグレーの展開
図、16 ビットの写真からは 16 ビットの展開図（BMP を除く）になり、各画素は写真の
画素の値（nearest）か、その深度での双線形補間（bilinear）です。グレーの展開図の
経緯線はその色のグレーで描きます。浮動小数点か符号付きの値の FITS 写真からは
32 ビット浮動小数点の展開図（TIFF と FITS のみ）になり、値のない所は NaN です。

位置合わせと展開図（断りがなければ単位は度。括弧内はウィンドウと同じ既定値）:
  --click1 COL,ROW       写真上の基準クレーター 1 の位置: 左からの列、上からの
                         行、単位は画素（--point か --limb で位置合わせしないと
                         きは必須）
  --click2 COL,ROW       基準クレーター 2 について同じ（同様）
  --xy1 X,Y              ウィンドウの欄の表示どおりの基準クレーター 1: X は左か
                         ら、Y は最下行から上向き（--click1 の代わり。高さ H 画
                         素の写真では ROW = H - 1 - Y）
  --xy2 X,Y              基準クレーター 2 について同じ（--click2 の代わり）
  --ref1 LON,LAT         クレーター 1 の月面座標 (-13.9,-52.0)
  --ref2 LON,LAT         クレーター 2 の月面座標 (-6.1,-66.2)
  --view-centre LON,LAT  月面の中心の位置 L0,B0 (6.3,-6.8)
  --time UTC             代わりにこの時刻の撮影時の月面中心点を使う。ウィンドウ
                         のダイアログと同じく 0.001 度に丸める:
                         2026-12-20T02:00:00Z、または時差付きの地方時
                         2026-12-20T11:00:00+09:00（秒は小数でもよい）。その時
                         刻に月が --site の地平線の下にあれば警告する
  --site LON,LAT[,HEIGHT_M]
                         --time（または --auto が使う EXIF の撮影日時）と合わせ
                         て: 観測地。東経・北緯の度とメートル。指定しなければ地
                         球の中心。EXIF の撮影日時やセッションの行の時刻で月が
                         地平線の下にあれば警告します（カメラの時計か時差の誤り）
  --map-size W,H         W+1 x H+1 画素の展開図 (700,900)
  --map-centre LON,LAT   展開図の中心の位置 (-10,-57)

2 クリックを超える位置合わせ（指定しなければ 2 クリックによる展開図）:
  --point COL,ROW,LON,LAT
                         追加の基準点: 写真上の位置（--click1 と同じ）と月面座
                         標。繰り返し指定できる。--point があるとクリックと点を
                         最小二乗法で当てはめる（縮尺・回転・中心を 1 画素未満
                         まで）。点は 2 つ以上必要。報告には各点の残差と、その
                         点を除いたときの残差が出て、外れた点があれば名前を挙げ
                         る
  --mirrored             写真が鏡像（天頂ミラー使用など）。点が 3 つ以上あると
                         き、向きの合わない写真は拒否する
  --limb                 照らされた縁を 1 画素未満まで求め、そこから月面の中心
                         と半径（縮尺）を決める。回転はクリックと点（1 つ以上）
                         から求める。--time があるときは縁のうち太陽側の半分だ
                         けを使う。
  --refine               さらに位置合わせで描いたアルベド地図と写真を照合し、縮
                         尺・回転・中心を 1 画素未満まで調整する。合わない写真
                         （撮影時の月面中心点や基準の誤り、月が写っていない）は
                         拒否する
  --auto                 クリックなし: 照らされた縁から月面を、照らされた側から
                         太陽の向きを求め、写真をアルベド地図とあらゆる回転で照
                         合して回転と鏡像の有無を決め（--time があれば太陽の向
                         きから決まる回転の近くだけ、--mirrored があれば鏡像だ
                         けを探す）、そのあと --refine と同じく精密化する。
                         --time も --view-centre もなければ写真の EXIF の撮影日
                         時を使う。月面
                         が見つからない、月面が露出オーバー、月面の外に光がある
                         （月が 2 つ）、2 つの回転がほぼ同じくらい合う、どの回転
                         も合わない写真は拒否し、展開図は書かない。--click1、
                         --click2、--xy1、--xy2、--point とは併用できない。
                         --batch では、クリック欄が空の行が対象。解けたコマの
                         カメラの傾き（回転からその時刻の軸の位置角 P を引いた
                         もの）で次のコマのほぼ同等な 2 つの回転から選び、傾き
                         が 2 度を超えて違うコマは報告する。時刻のない行は写真の
                         EXIF の撮影日時、なければ --time を使う
  --mount KIND           --batch --auto と合わせて: equatorial（既定）はカメラが
                         空とともに回る赤道儀、altaz はカメラが地平に対して立った
                         ままの経緯台で、傾きは回転から P - q（--site での星位角
                         q）を引いたもの。auto（--site と合わせて）は、コマが q
                         で 1 度以上にわたったところで、コマの傾きのばらつきが小
                         さいほうの架台とし、決めたコマとともに報告します（それ
                         までと、それに足りない短いセッションでは赤道儀）
  --near LON,LAT         --auto と --photo-scale と合わせて: 周縁の写っていない拡大
                         写真で、中央がおよそここ（または地形名）。--time（または
                         行の時刻、写真の EXIF の撮影日時）の照らし方のアルベド地
                         図と、その周りのあらゆる回転と位置で照合する。時刻がない、
                         特徴がない、曖昧、合い方が悪すぎる
                         ときは拒否する。パネルごとに写す場所が違う --mosaic とは
                         併用できない
  --photo-scale KM       --near と合わせて: 月面中心での写真 1 画素あたりの km（1 割
                         ほどの精度で）。鏡像なら --mirrored
  --focal-length MM, --pixel-size UM
                         --near と合わせて --photo-scale の代わりに: 縮尺は画素の
                         大きさを焦点距離で割り、写真の時刻の観測者から --near
                         までの距離を掛けたもの
  --albedo FILE          --refine か --auto と合わせて: 照合するアルベド地図（
                         プログラムと一緒にインストールされたもの）
  --camera MODEL         当てはめが仮定するカメラ: perspective（既定）は月の距離
                         にあるカメラで、--time があれば暦から（--site があれば
                         観測地から、月の高度での大気差による縮みも加える）、
                         なければ平均距離; parallel は従来の平行投影
  --save-registration FILE  使った位置合わせを --json と同じ形で、カメラ、月面
                         中心点、写真の大きさとともに書く
  --registration FILE    当てはめの代わりに --save-registration で保存した位置
                         合わせで展開する（同じ構図・大きさの別の色や別のコマ）

描画:
</translation>
    </message>
    <message>
        <source>  --map-scale PX         map pixels per Moon radius (the photo's own: a map pixel
                         spans what a photo pixel spans at the disc centre)
  --far-side mirror|mask
                         map pixels on the far hemisphere show the near-side
                         pixel in front of them, as the window does (mirror),
                         or black (mask), as do then the pixels beyond the
                         projection's own domain (past a pole, or more than 180
                         degrees of longitude from the central meridian)
  --resample nearest|bilinear
                         the nearest photo pixel, as the window does
                         (nearest), or bilinear between the four around it
  --grid DEG[,COLOUR]    draw parallels and meridians every DEG degrees, one
                         pixel wide, in COLOUR: #RRGGBB or a name such as red
                         (#FFFF00)
  --threads N            rows and fits computed on N threads (every core);
                         the registration and the map are the same for any N

Crater names (the IAU's named lunar features, installed with the program):
  --ref1 NAME            (and --ref2, --map-centre, --point COL,ROW,NAME) a
                         feature's name in place of its LON,LAT: --ref1 Tycho,
                         --point 490,799,"Lambert A" (case and accents
                         forgiven; "Lambert" is Lambert, not Lambert A); in a
                         session, a name in ref1lon, ref2lon, mapcentrelon or
                         pointlon, its latitude's field empty. The report says
                         which feature and where; a name the catalogue lacks
                         is refused with up to five it may be
  --catalogue FILE       look names up in FILE, a CSV of name,lon,lat,
                         diameter_km,kind (the installed catalogue)

Labels:
  --labels [MIN_KM]      write the catalogue's features of at least MIN_KM km
                         across (20) that lie on the map and on the photo's
                         side of the Moon beside it, as MAP.geojson: points
                         with name, kind, diameter_km, lon and lat, in the
                         coordinate system of a TIFF or FITS map; a BMP or PNG
                         map has none, and its labels lie in its pixels (x the
                         column, y minus the row, from its top left corner)
  --labels-burn          with --labels: also draw the names into a PNG copy of
                         the map, MAP-labels.png, for a look without a GIS

Measuring:
  --measure COL1,ROW1,COL2,ROW2
                         print the distance on the Moon (great circle, km)
                         between two photo positions (as --click1 gives one)
                         under the registration, with its error for half a
                         pixel at each end; repeatable. With --time also the
                         height of what casts a shadow from the first position
                         to the second: h = R (cos e / cos(e + L/R) - 1), L the
                         shadow's length, e the Sun's elevation at its end, R
                         1737.4 km. The shadow's two ends are found on the photo
                         within three pixels of the positions, along the Sun's
                         direction through the second; where no shadow shows
                         there, the positions as given count. Takes the PHOTO
                         only and makes no map

Sessions:
  --batch FILE.csv       develop one photo per line of FILE.csv, whose fields
                         are photo, output, click1col, click1row, click2col and
                         click2row, optionally followed by ref1lon, ref1lat,
                         ref2lon, ref2lat, viewlon, viewlat, mapw, maph,
                         mapcentrelon and mapcentrelat, and by four fields for
                         each further point: pointcol, pointrow, pointlon and
                         pointlat. Empty or missing fields take the command
                         line's values
                         (or the defaults). A header line, whose first field is
                         "photo", names the columns by those names in any
                         order (a name it does not know refuses the file);
                         lines starting with "#" are skipped;
                         relative paths are taken from the CSV's folder. The
                         file is read as RFC 4180 says: a field in double quotes
                         may hold commas ("raw/x,y.bmp") and a quote written
                         twice; lines may end in CR LF, LF or CR.
                         A header that names a column "time" gives each line
                         its own instant, as --time does (seen from --site): its
                         view centre, in place of viewlon and viewlat, and in a
                         mosaic its Sun. One named "near" gives a line with
                         no clicks, under --auto with the close-up's scale, its
                         rough centre as --near does ("LON,LAT" quoted, or a
                         feature's name).
                         Missing folders of the outputs are created.
                         A failed line does not stop the others; the failures are
                         listed at the end with their line numbers. The drawing
                         options, --time, --site, --json and --progress apply to
                         every line, and so do --skip-existing and --threads.

Mosaics:
  --mosaic OUT           with --batch: one map of every line's photo, each
                         registered as --batch registers it (its clicks and
                         points, --limb, --refine) from its own view centre,
                         written to OUT (.bmp, .png, .tif or .fits), grey when
                         every photo is, in 16 bits when one is; the lines'
                         outputs and map fields are not used. --map-size,
                         --map-centre, --projection, --map-scale, --grid and
                         --resample shape the mosaic; its scale is the largest
                         photo's unless --map-scale says. Each map pixel is the
                         mean of the photos that show it on their near side,
                         weighted by how face-on they see it (the cosine of the
                         emission angle) and by the distance from their frame's
                         edge, so that seams fade out; with --time or a time
                         column only their sunlit sides count. Each photo is
                         read twice, one at a time: to register and sample it,
                         then to add it. A line that cannot be read or registered
                         is named and left out (exit status 1); when no photo
                         shows any of the map nothing is written.
  --no-match             keep every photo's own levels; without it a gain and an
                         offset for each photo, fitted by least squares on all
                         overlaps at once, make the photos agree
  --coverage FILE        also write which photo counts most at each pixel: red *
                         256 + green its CSV line (0 where none), blue its
                         emission angle in degrees

Output:
  --json                 report on stdout as JSON instead of text: the
                         registration (scale in pixels per Moon radius, rotation
                         in degrees and radians, centreX, centreY, mirrored,
                         the method: clicks, points, limb, refined or auto; with a
                         fit the points' residuals, their RMS, the edge's and
                         the match's figures; with --auto what the search
                         found), the view centre, the map and
                         drawing options and the output file: JSON Lines, one
                         compact object and a line feed per map
  --progress             draw a progress bar on stderr, or, when stderr is not
                         a terminal (a log file), write a line at each tenth;
                         with --batch it also says which photograph of how
                         many is being developed
  --timings              say on stderr how long the photo took to load and
                         register, the map to unfold and the file to write
  --skip-existing        leave a map that exists already as it is and go on, so
                         that an interrupted session resumes where it stopped
                         (maps are only ever written whole)
  --force                replace a map that is write-protected (made read-only
                         by its owner), which is otherwise refused
  --print-view-centre    with --time (and --site): print L0 and B0 in the Moon's
                         mean Earth/polar axis frame, the position angle of
                         the axis, the distance and the illuminated fraction,
                         and develop nothing
  --help                 show this text
  --version              show the version

Values may follow the option or an "=": --ref1 -13.9,-52.0 or --ref1=-13.9,-52.0

Exit status: 0 when every map was written, 1 when a photo or map failed,
2 for a command line that cannot be read.

Examples:
Run in a folder that holds samples/, the sample photographs: the repository's
root, or a folder of your own into which the installed ones are copied by

  cp -r /usr/share/moon-unfold/samples .

  moon-develop samples/moon-north-up.bmp map.bmp --click1 494,856 --click2 557,930

  moon-develop samples/moon-north-up.bmp map.bmp --xy1 494,143 --xy2 557,69 --progress

  moon-develop samples/moon-south-up.bmp map.png --click1 730,172 --click2 673,98 --far-side mask --grid 10

  moon-develop samples/moon-north-up.bmp map.tif --click1 494,856 --click2 557,930 --limb --refine

  moon-develop samples/moon-south-up.bmp map.png --auto --json

  moon-develop --batch samples/night.csv --resample bilinear --json &gt; night.jsonl

  moon-develop --mosaic night.png --batch samples/night.csv --map-size 1500,1400 --map-centre 0,0

  moon-develop --print-view-centre --time 2026-12-20T21:00:00+09:00 --site 139.7,35.7,40
</source>
        <translation>  --map-scale PX         月の半径あたりの展開図の画素数（既定は写真の縮尺: 展開
                         図の 1 画素が月面の中心で写真の 1 画素と同じ範囲を覆
                         う）
  --far-side mirror|mask
                         裏側の半球の画素を、ウィンドウと同じくその手前の表側の
                         画素にする (mirror)、または黒にする (mask)。mask では
                         図法の範囲外（極の向こう、中央経線から経度 180 度より
                         先）の画素も黒
  --resample nearest|bilinear
                         ウィンドウと同じく最も近い写真の画素 (nearest)、または
                         周りの 4 画素の双線形補間 (bilinear)
  --grid DEG[,COLOUR]    DEG 度ごとに緯線と経線を幅 1 画素、COLOUR で描く:
                         #RRGGBB か red などの名前 (#FFFF00)
  --threads N            N スレッドで行と位置合わせを計算する（既定は全コア）。
                         位置合わせと展開図は N によらず同じ

クレーター名（IAU が命名した月面の地形。プログラムと一緒にインストールされる）:
  --ref1 NAME            （--ref2、--map-centre、--point COL,ROW,NAME も）
                         LON,LAT の代わりに地形の名前: --ref1 Tycho、--point
                         490,799,"Lambert A"（大文字・小文字とアクセントは問わ
                         ない。"Lambert" は Lambert A ではなく Lambert）。セッ
                         ションでは ref1lon、ref2lon、mapcentrelon、pointlon
                         に名前を書き、緯度の欄を空にする。報告にはどの地形が
                         どこにあるかが出る。カタログにない名前は候補を 5 つま
                         で挙げて拒否する
  --catalogue FILE       名前を FILE（name,lon,lat,diameter_km,kind の CSV）で
                         引く（既定はインストールされたカタログ）

ラベル:
  --labels [MIN_KM]      展開図の上にあり写真の側にある、直径 MIN_KM km 以上
                         (20) のカタログの地形を、展開図の横の MAP.geojson に書
                         く: name、kind、diameter_km、lon、lat を持つ点で、TIFF
                         と FITS の展開図ではその座標系。BMP と PNG の展開図に
                         は座標系がないので、その画素で書く（x は列、y は行の
                         符号を変えたもの、左上の角から）
  --labels-burn          --labels と合わせて: 名前を展開図の PNG の写し
                         MAP-labels.png にも描く（GIS なしで見るために）

測定:
  --measure COL1,ROW1,COL2,ROW2
                         位置合わせのもとで写真上の 2 つの位置（--click1 と同
                         じ）の月面上の距離（大円、km）を、両端の半画素による
                         誤差とともに表示する。繰り返し指定できる。--time があ
                         るときは、1 つ目の位置から 2 つ目の位置まで影を落とす
                         ものの高さも: h = R (cos e / cos(e + L/R) - 1)、L は影
                         の長さ、e は影の先での太陽高度、R は 1737.4 km。影の両
                         端は、2 つ目の位置を通る太陽の向きに沿って、各位置か
                         ら 3 画素以内で写真上に探す。そこに影が見えなければ、
                         与えた位置のまま数える。PHOTO だけを取り、展開図は作
                         らない

セッション:
  --batch FILE.csv       FILE.csv の 1 行ごとに 1 枚の写真を展開する。欄は
                         photo、output、click1col、click1row、click2col、
                         click2row で、続けて ref1lon、ref1lat、ref2lon、
                         ref2lat、viewlon、viewlat、mapw、maph、mapcentrelon、
                         mapcentrelat、さらに追加の点ごとに pointcol、
                         pointrow、pointlon、pointlat の 4 欄を置ける。空の欄や
                         無い欄はコマンドラインの値（または既定値）になる。最初
                         の欄が "photo" の見出し行は、列をこれらの名前で順不同
                         に指定する（知らない名前があればファイルを受け付けな
                         い）。"#" で始まる行は飛ばす。相対パスは CSV のフォル
                         ダーからたどる。ファイルは RFC
                         4180 どおりに読む: 二重引用符で囲んだ欄にはカンマ
                         （"raw/x,y.bmp"）や 2 つ重ねた引用符を含められ、行末は
                         CR LF、LF、CR のどれでもよい。見出しに "time" の列があ
                         ると、各行がその時刻を持つ（--time と同じく --site か
                         ら見て）: 撮影時の月面中心点を viewlon と viewlat の代
                         わりに、モザイクでは太陽の位置も。"near" の列は、--auto
                         と拡大写真の縮尺のもとでクリックのない行に、--near と同
                         じくおよその中央を与える（引用符で囲んだ "経度,緯度" か
                         地形名）。出力先の無いフォルダ
                         ーは作る。失敗した行があっても他の行は続け、失敗は最後
                         に行番号付きで挙げる。描画のオプション、--time、
                         --site、--json、--progress は全行に効き、
                         --skip-existing と --threads も同じ。

モザイク:
  --mosaic OUT           --batch と合わせて: 全行の写真を 1 枚の展開図にする。
                         各写真は --batch と同じく（クリックと点、--limb、
                         --refine で）それぞれの撮影時の月面中心点から位置合わ
                         せし、OUT（.bmp、.png、.tif、.fits）に書き出す。全写真
                         がグレーならグレー、1 枚でも 16 ビットなら 16 ビット。
                         行の出力と展開図の欄は使わない。--map-size、
                         --map-centre、--projection、--map-scale、--grid、
                         --resample がモザイクの形を決め、縮尺は --map-scale が
                         なければ最も大きい写真のもの。展開図の各画素は、その点
                         を表側に写す写真の平均で、正面から見ている度合い（出射
                         角の余弦）と写真の枠の縁からの距離で重み付けするので、
                         継ぎ目は目立たない。--time か time の列があると日の当
                         たる側だけを使う。写真は 1 枚ずつ 2 回読む: 位置合わせ
                         と標本化のため、次に加えるため。読めない行や位置合わせ
                         できない行は名前を挙げて除く（終了状態 1）。どの写真も
                         展開図に写らなければ何も書き出さない。
  --no-match             各写真の明るさをそのまま使う。指定しなければ、全ての重
                         なりで一度に最小二乗法で当てはめた写真ごとの倍率とオフ
                         セットで写真どうしの明るさをそろえる
  --coverage FILE        各画素で最も効いている写真も書き出す: 赤 * 256 + 緑 が
                         その CSV の行（無ければ 0）、青がその出射角（度）

出力:
  --json                 報告をテキストの代わりに JSON で標準出力に出す: 位置合
                         わせ（月の半径あたりの画素数の縮尺、度とラジアンの回
                         転、centreX、centreY、mirrored、方法: clicks、points、
                         limb、refined、auto。当てはめがあれば点の残差とその
                         RMS、縁と照合の数値。--auto では探索で見つけたもの）、撮影時の月面中心点、展開図と描画のオプ
                         ション、出力ファイル。JSON Lines 形式で、展開図ごとに
                         1 つのオブジェクトと改行
  --progress             標準エラーに進み具合の棒を描く。標準エラーが端末でない
                         （ログファイルなど）ときは 1 割ごとに 1 行書く。
                         --batch では何枚中何枚目の写真を展開しているかも出す
  --timings              写真の読み込みと位置合わせ、展開、書き出しにかかった時
                         間を標準エラーに出す
  --skip-existing        既にある展開図はそのままにして先へ進む。中断したセッシ
                         ョンを止まったところから再開できる（展開図は常に全体を
                         書き出す）
  --force                書き込み禁止の（持ち主が読み取り専用にした）展開図も置
                         き換える。指定しなければ置き換えない
  --print-view-centre    --time（と --site）と合わせて: 月の平均地球/自転軸座標
                         系での L0 と B0、自転軸の位置角、距離、輝面比を表示
                         し、何も展開しない
  --help                 この説明を表示する
  --version              バージョンを表示する

値はオプションの後か "=" の後に: --ref1 -13.9,-52.0 または --ref1=-13.9,-52.0

終了状態: 全ての展開図を書き出せたら 0、写真か展開図が失敗したら 1、読めないコ
マンドラインには 2。

例:
サンプル写真のフォルダー samples/ がある場所で実行します: リポジトリーの最上位、
またはインストールされたサンプルを次のようにコピーした自分のフォルダー

  cp -r /usr/share/moon-unfold/samples .

  moon-develop samples/moon-north-up.bmp map.bmp --click1 494,856 --click2 557,930

  moon-develop samples/moon-north-up.bmp map.bmp --xy1 494,143 --xy2 557,69 --progress

  moon-develop samples/moon-south-up.bmp map.png --click1 730,172 --click2 673,98 --far-side mask --grid 10

  moon-develop samples/moon-north-up.bmp map.tif --click1 494,856 --click2 557,930 --limb --refine

  moon-develop samples/moon-south-up.bmp map.png --auto --json

  moon-develop --batch samples/night.csv --resample bilinear --json &gt; night.jsonl

  moon-develop --mosaic night.png --batch samples/night.csv --map-size 1500,1400 --map-centre 0,0

  moon-develop --print-view-centre --time 2026-12-20T21:00:00+09:00 --site 139.7,35.7,40
</translation>
    </message>
    <message>
        <source>the map&apos;s projection about the map centre: %1 (%2)</source>
        <translation>展開図の中心まわりの図法: %1(%2)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>equal-area, as the window draws it</source>
        <translation>正積、ウィンドウと同じ</translation>
    </message>
    <message>
        <source>the region seen from straight above its centre</source>
        <translation>中心の真上から見た範囲</translation>
    </message>
    <message>
        <source>simple cylindrical</source>
        <translation>正距円筒</translation>
    </message>
    <message>
        <source>conformal, for the poles</source>
        <translation>正角、極向け</translation>
    </message>
    <message>
        <source>fit: %1 from %2 point, residual RMS %3 px</source>
        <translation>当てはめ（%1）: %2 点、残差 RMS %3 px</translation>
    </message>
    <message>
        <source>fit: %1 from %2 points, residual RMS %3 px</source>
        <translation>当てはめ（%1）: %2 点、残差 RMS %3 px</translation>
    </message>
    <message>
        <source>  point %1: residual %2 px, %3 px when left out</source>
        <translation>  点 %1: 残差 %2 px、除くと %3 px</translation>
    </message>
    <message>
        <source>  point %1: residual %2 px</source>
        <translation>  点 %1: 残差 %2 px</translation>
    </message>
    <message>
        <source>, point %1 stands out (%2 px when left out)</source>
        <translation>、点 %1 が外れています（除くと %2 px）</translation>
    </message>
    <message>
        <source>; edge residual %1 px over %2 % of the circumference</source>
        <translation>、縁の残差 %1 px（周の %2 %）</translation>
    </message>
    <message>
        <source>; match %1, moved %2 px, error about %3 px</source>
        <translation>、照合 %1、移動 %2 px、誤差 約 %3 px</translation>
    </message>
    <message>
        <source>timings: load %1 s, unfold %2 s, write %3 s</source>
        <translation>所要時間: 読み込み %1 秒、展開 %2 秒、書き出し %3 秒</translation>
    </message>
    <message>
        <source>frame: mean Earth/polar axis
L0: %1 deg
B0: %2 deg
P: %3 deg
distance: %4 km
illuminated fraction: %5
</source>
        <translation>座標系: 平均地球/自転軸
L0: %1 度
B0: %2 度
P: %3 度
距離: %4 km
輝面比: %5
</translation>
    </message>
    <message>
        <source>the header names an unknown column &quot;%1&quot;</source>
        <translation>見出し行に未知の列「%1」があります</translation>
    </message>
    <message>
        <source>the header names the column %1 twice</source>
        <translation>見出し行に列 %1 が 2 回あります</translation>
    </message>
    <message>
        <source>the header names no column %1</source>
        <translation>見出し行に列 %1 がありません</translation>
    </message>
    <message>
        <source>the header's columns of further points come in fours: pointcol, pointrow, pointlon, pointlat</source>
        <translation>追加の点の列は pointcol, pointrow, pointlon, pointlat の 4 つ一組で指定してください</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>「%1」の %2 行目: %3</translation>
    </message>
    <message>
        <source>expected at most %1 fields, one for each column of the header, got %2</source>
        <translation>欄は見出し行の列の数（%1 個）までです（%2 個あります）</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to %2, which does not exist; nothing is written through it.</source>
        <translation>「%1」は存在しない「%2」へのシンボリックリンクです。リンクを通して書き込みません。</translation>
    </message>
    <message>
        <source>%1 is write-protected; it is not replaced.</source>
        <translation>「%1」は書き込み禁止です。置き換えません。</translation>
    </message>
    <message>
        <source>%1 (--force replaces it)</source>
        <translation>%1（--force を指定すると置き換えます）</translation>
    </message>
    <message>
        <source>Cannot write %1: the folder %2 takes no new file (permission denied).</source>
        <translation>「%1」を書けません。フォルダー「%2」に新しいファイルを作る権限がありません。</translation>
    </message>
    <message>
        <source>%1 is damaged: the file is complete, but its picture data cannot be decoded.</source>
        <translation>「%1」は壊れています。ファイルは最後までありますが、画像のデータを復号できません。</translation>
    </message>
    <message>
        <source>Cannot write %1: the library %2 that writes it was not found.</source>
        <translation>「%1」を書けません。書き出しに使うライブラリ %2 が見つかりません。</translation>
    </message>
    <message>
        <source>%1: %2 pixels are more than its format holds (files below %3 MiB); name the map .png, .tif or .fits.</source>
        <translation>「%1」: %2 画素はこの形式に収まりません（%3 MiB 未満のファイルまで）。展開図の名前を .png、.tif または .fits にしてください。</translation>
    </message>
    <message>
        <source>%1: a BMP or PNG cannot hold floating-point samples; name the map .tif or .fits.</source>
        <translation>「%1」: BMP と PNG には浮動小数点の値を保存できません。展開図の名前を .tif または .fits にしてください。</translation>
    </message>
    <message>
        <source>the view centre can be computed for 1900 to 2100 only</source>
        <translation>日時は 1900 年から 2100 年までの範囲で入れてください。</translation>
    </message>
    <message>
        <source>the latitude lies beyond -90..90 degrees</source>
        <translation>緯度は -90 度から 90 度までの範囲で入れてください。</translation>
    </message>
    <message>
        <source>the longitude and the height must be finite numbers</source>
        <translation>経度と高さは有限の数で入れてください。</translation>
    </message>
    <message>
        <source>points</source>
        <translation>点</translation>
    </message>
    <message>
        <source>limb</source>
        <translation>縁</translation>
    </message>
    <message>
        <source>refined</source>
        <translation>照合で改良</translation>
    </message>
    <message>
        <source>%1 is too tall to load (32768 pixels at most).</source>
        <translation>%1 は高さが大きすぎて読み込めません（32768 画素まで）。</translation>
    </message>
    <message>
        <source>Not enough memory to show %1.</source>
        <translation>%1 を表示するためのメモリが足りません。</translation>
    </message>
    <message>
        <source>%1 is the photo loaded. Replace it with the map?</source>
        <translation>%1 は読み込んだ写真です。展開図で置き換えますか？</translation>
    </message>
    <message>
        <source>Not enough memory for the map (%1 x %2 pixels).</source>
        <translation>展開図（%1 × %2 画素）のためのメモリが足りません。</translation>
    </message>
    <message>
        <source>The drive of %1 is not ready.</source>
        <translation>%1 のドライブは準備ができていません。</translation>
    </message>
    <message>
        <source>Cannot open %1.</source>
        <translation>%1 を開けません。</translation>
    </message>
    <message>
        <source>Cannot change to %1.</source>
        <translation>%1 に移動できません。</translation>
    </message>
    <message>
        <source>The FITS photo %1 gives %2 twice; which of the two holds cannot be told.</source>
        <translation>FITS 写真「%1」は %2 を 2 回指定しています。どちらが正しいか判断できません。</translation>
    </message>
    <message>
        <source>%1 is write-protected. Replace it with the map?</source>
        <translation>%1 は書き込み禁止です。展開図で置き換えますか？</translation>
    </message>
    <message>
        <source>%1 exists already. Replace it with the map?</source>
        <translation>%1 は既にあります。展開図で置き換えますか？</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 ほか %2 行</translation>
    </message>
    <message>
        <source>the mosaic is written to %1, but not its coverage: %2</source>
        <translation>モザイクは「%1」に書き出しましたが、被覆図は書き出せません: %2</translation>
    </message>
    <message>
        <source>Registration without clicks
Disc from the lit limb: centre (%1, %2), radius %3 pixels, edge residual %4 pixels
</source>
        <translation>クリックなしの位置合わせ
照らされた縁からの月面：中心 (%1, %2)、半径 %3 画素、縁の残差 %4 画素
</translation>
    </message>
    <message>
        <source>Sun: toward %1 degrees on the photo, phase angle %2 degrees
</source>
        <translation>太陽：写真上で %1 度の向き、位相角 %2 度
</translation>
    </message>
    <message>
        <source>Sun: the disc is lit all round
</source>
        <translation>太陽：月面は全周が照らされています
</translation>
    </message>
    <message>
        <source>Rotation: %1 degrees, mirror-reversed; match %2
</source>
        <translation>回転：%1 度、鏡像、照合 %2
</translation>
    </message>
    <message>
        <source>Rotation: %1 degrees, not mirror-reversed; match %2
</source>
        <translation>回転：%1 度、鏡像でない、照合 %2
</translation>
    </message>
    <message>
        <source>Next best rotation: %1 degrees, match %2
</source>
        <translation>次に良い回転：%1 度、照合 %2
</translation>
    </message>
    <message>
        <source>Scale: %1 pixels per Moon radius; disc centre (%2, %3); error estimate %4 pixels
</source>
        <translation>縮尺：月の半径あたり %1 画素、月面中心 (%2, %3)、誤差の見積もり %4 画素
</translation>
    </message>
    <message>
        <source>The reference points are placed where this registration puts them.
</source>
        <translation>基準点はこの位置合わせが示す位置に置かれます。
</translation>
    </message>
    <message>
        <source>Cannot register without clicks: %1</source>
        <translation>自動位置合わせできません：%1</translation>
    </message>
    <message>
        <source>%1 deg mirrored</source>
        <translation>%1 度（鏡像）</translation>
    </message>
    <message>
        <source>%1 deg</source>
        <translation>%1 度</translation>
    </message>
    <message>
        <source>No disc of the Moon was found in this photo.</source>
        <translation>この写真には月面が見つかりません。</translation>
    </message>
    <message>
        <source>Most of the lit disc is at the brightest level: overexposed, no detail is left to match.</source>
        <translation>照らされた月面の大部分が最も明るい値です。露出オーバーで、照合できる細部が残っていません。</translation>
    </message>
    <message>
        <source>Much light lies beyond the disc that was found: a second Moon (a double image), or not one disc at all.</source>
        <translation>見つかった月面の外に多くの光があります。2 つ目の月（二重像）か、1 つの円盤ではありません。</translation>
    </message>
    <message>
        <source>Two rotations match nearly equally well: %1 (match %2) and %3 (match %4); give the time the photo was taken or click two craters.</source>
        <translation>2 つの回転がほぼ同じくらい合います：%1（照合 %2）と %3（照合 %4）。撮影日時を与えるか、クレーターを 2 つクリックしてください。</translation>
    </message>
    <message>
        <source>Two rotations match nearly equally well: %1 (match %2) and %3 (match %4), which the Sun&apos;s direction does not tell apart; click two craters.</source>
        <translation>2 つの回転がほぼ同じくらい合い（%1、照合 %2 と %3、照合 %4）、太陽の方向でも区別できません。クレーターを 2 つクリックしてください。</translation>
    </message>
    <message>
        <source>Two rotations match nearly equally well: %1 (match %2) and %3 (match %4); the disc is lit all round, so the time the photo was taken cannot tell them apart either; click two craters.</source>
        <translation>2 つの回転がほぼ同じくらい合います：%1（照合 %2）と %3（照合 %4）。円盤が全周照らされているため、撮影日時でも区別できません。クレーターを 2 つクリックしてください。</translation>
    </message>
    <message>
        <source>No rotation of the photo matches the Moon's detail (best match %1 at %2); is it the Moon, and the view centre right?</source>
        <translation>写真のどの回転も月の細部と合いません（最良の照合 %1、%2）。月の写真か、撮影時の月面中心点が正しいか確かめてください。</translation>
    </message>
    <message>
        <source>The disc's edge and the match against the Moon disagree (match %1), as when the view centre is wrong; the registration cannot be trusted.</source>
        <translation>月面の縁と月面図との照合が食い違います（照合 %1）。撮影時の月面中心点が誤っているときのようで、この位置合わせは信頼できません。</translation>
    </message>
    <message>
        <source>--auto finds the registration without clicks; give it no --click1, --click2, --xy1, --xy2 or --point</source>
        <translation>--auto はクリックなしで位置合わせを求めます。--click1、--click2、--xy1、--xy2、--point は指定しないでください</translation>
        <source>camera: parallel projection</source>
        <translation>カメラ: 平行投影</translation>
    </message>
    <message>
        <source>camera: perspective from %1 Moon radii (%2)</source>
        <translation>カメラ: 月半径の %1 倍の距離からの透視（%2）</translation>
    </message>
    <message>
        <source>the mean distance</source>
        <translation>平均距離</translation>
    </message>
    <message>
        <source>the ephemeris, from the site</source>
        <translation>観測地から見た暦</translation>
    </message>
    <message>
        <source>the registration file</source>
        <translation>位置合わせファイル</translation>
    </message>
    <message>
        <source>the ephemeris</source>
        <translation>暦</translation>
    </message>
    <message>
        <source>, squeezed %1 % along %2 deg</source>
        <translation>、%2 度の向きに %1 % の縮み</translation>
    </message>
    <message>
        <source>, squeezed %1 % along %2 deg by refraction at %3 deg altitude</source>
        <translation>、高度 %3 度の大気差で %2 度の向きに %1 % の縮み</translation>
    </message>
    <message>
        <source>, no squeeze: the Moon is below the horizon at that time</source>
        <translation>、縮みなし: その時刻に月は地平線の下です</translation>
    </message>
    <message>
        <source>, no squeeze (no --site)</source>
        <translation>、縮みなし（--site なし）</translation>
    </message>
    <message>
        <source>the match</source>
        <translation>月面図との照合</translation>
    </message>
    <message>
        <source>the limb</source>
        <translation>月面の縁</translation>
    </message>
    <message>
        <source>; %1 tells none (%2 px at the limb, give or take %3)</source>
        <translation>。%1 からは縮みは読み取れません（縁で %2 px、誤差 %3 px 程度）</translation>
    </message>
    <message>
        <source>, fitted to %1 (%2 px at the limb, give or take %3)</source>
        <translation>、%1 に合わせて推定（縁で %2 px、誤差 %3 px 程度）</translation>
    </message>
    <message>
        <source>expected perspective or parallel, got %1</source>
        <translation>perspective か parallel を指定してください（%1 が指定されました）</translation>
    </message>
    <message>
        <source>from the registration file</source>
        <translation>位置合わせファイルから</translation>
    </message>
    <message>
        <source>--registration %1: cannot read it (%2)</source>
        <translation>--registration %1: 読めません（%2）</translation>
    </message>
    <message>
        <source>--registration %1: not a registration saved by --save-registration (%2)</source>
        <translation>--registration %1: --save-registration で保存した位置合わせではありません（%2）</translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>オブジェクトではありません</translation>
    </message>
    <message>
        <source>a number is missing</source>
        <translation>数値が欠けています</translation>
    </message>
    <message>
        <source>mirrored is not true or false</source>
        <translation>mirrored が true でも false でもありません</translation>
    </message>
    <message>
        <source>no camera model</source>
        <translation>カメラのモデルがありません</translation>
    </message>
    <message>
        <source>--registration %1: the scale must be above 0</source>
        <translation>--registration %1: 縮尺は 0 より大きくなければなりません</translation>
    </message>
    <message>
        <source>--registration %1: a camera %2 Moon radii from the Moon&apos;s centre would be inside the Moon</source>
        <translation>--registration %1: 月の中心から月半径の %2 倍のカメラは月の内側になります</translation>
    </message>
    <message>
        <source>--registration %1: a squeeze of %2 % cannot be; it must lie from 0 to under 50 %</source>
        <translation>--registration %1: %2 % の縮みはありえません。0 以上 50 % 未満にしてください</translation>
    </message>
    <message>
        <source>--registration %1 was saved for a photo of %2 x %3 pixels; %4 is %5 x %6</source>
        <translation>--registration %1 は %2 x %3 ピクセルの写真用に保存されました。%4 は %5 x %6 です</translation>
    </message>
    <message>
        <source>--save-registration %1: cannot write it (%2); the map was written</source>
        <translation>--save-registration %1: 書けません（%2）。展開図は書きました</translation>
    </message>
    <message>
        <source>--registration holds the photo&apos;s registration, its camera and view centre; it takes no --%1</source>
        <translation>--registration は写真の位置合わせ、カメラ、月面中心点を持つので --%1 は付けられません</translation>
    </message>
    <message>
        <source>--save-registration saves one photo&apos;s registration; it does not apply to --batch</source>
        <translation>--save-registration は 1 枚の写真の位置合わせを保存します。--batch には使えません</translation>
        <source>the crater catalogue %1 cannot be read</source>
        <translation>クレーターのカタログ「%1」を読めません</translation>
    </message>
    <message>
        <source>the crater catalogue %1 is damaged: its first line is not name,lon,lat,diameter_km,kind</source>
        <translation>クレーターのカタログ「%1」が壊れています（1 行目が name,lon,lat,diameter_km,kind ではありません）</translation>
    </message>
    <message>
        <source>the crater catalogue %1 is damaged at line %2</source>
        <translation>クレーターのカタログ「%1」の %2 行目が壊れています</translation>
    </message>
    <message>
        <source>the crater catalogue %1 holds no feature</source>
        <translation>クレーターのカタログ「%1」に地形がありません</translation>
    </message>
    <message>
        <source>"%1" is no position, and %2</source>
        <translation>"%1" は位置ではなく、%2</translation>
    </message>
    <message>
        <source>"%1" is no position and names no feature of the crater catalogue</source>
        <translation>"%1" は位置ではなく、クレーターのカタログにもない名前です</translation>
    </message>
    <message>
        <source>"%1" is no position and names no feature of the crater catalogue; did you mean %2?</source>
        <translation>"%1" は位置ではなく、クレーターのカタログにもない名前です。%2 のどれかですか？</translation>
    </message>
    <message>
        <source>%1 (%2, %3 km) at %4, %5</source>
        <translation>%1（%2、%3 km）位置 %4, %5</translation>
    </message>
    <message>
        <source>--point %1</source>
        <translation>--point %1</translation>
    </message>
    <message>
        <source>%1 names a feature, which gives %2 too; leave %2 empty</source>
        <translation>%1 に地形の名前があり、%2 もそれで決まります。%2 は空にしてください</translation>
    </message>
    <message>
        <source>--labels-burn needs --labels</source>
        <translation>--labels-burn には --labels が必要です</translation>
    </message>
    <message>
        <source>--labels applies to the maps of single photos, not to --mosaic</source>
        <translation>--labels は 1 枚の写真の展開図に使えます。--mosaic には使えません</translation>
    </message>
    <message>
        <source>expected a smallest diameter in kilometres, 0 or more, got %1</source>
        <translation>最小の直径を 0 以上の km で指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>labels: %1 features of at least %2 km written to %3</source>
        <translation>ラベル: 直径 %2 km 以上の地形 %1 個を「%3」に書き出しました</translation>
    </message>
    <message>
        <source>%1, in the map's coordinate system</source>
        <translation>%1（展開図の座標系で）</translation>
    </message>
    <message>
        <source>%1, in the map's pixels (x the column, y minus the row, from its top left corner), as a BMP or PNG map carries no coordinate system; a .tif map is a GeoTIFF, and its labels lie in its coordinate system</source>
        <translation>%1（BMP と PNG の展開図には座標系がないので、その画素で: x は列、y は行の符号を変えたもの、左上の角から。.tif の展開図は GeoTIFF で、ラベルはその座標系になります）</translation>
    </message>
    <message>
        <source>--labels: %1; the map was written</source>
        <translation>--labels: %1。展開図は書き出しました</translation>
    </message>
    <message>
        <source>--labels: GDAL cannot state the map's coordinate system; the map was written</source>
        <translation>--labels: GDAL が展開図の座標系を表せません。展開図は書き出しました</translation>
    </message>
    <message>
        <source>expected four decimal numbers COL1,ROW1,COL2,ROW2, got %1</source>
        <translation>COL1,ROW1,COL2,ROW2 の 4 つの 10 進数を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>--measure measures on one photo and makes no map: no --batch, --mosaic or --labels</source>
        <translation>--measure は 1 枚の写真で測り、展開図は作りません: --batch、--mosaic、--labels とは使えません</translation>
    </message>
    <message>
        <source>--measure takes the PHOTO only, got %1 file names</source>
        <translation>--measure には PHOTO だけを指定してください（ファイル名が %1 個あります）</translation>
    </message>
    <message>
        <source>--measure %1: %2,%3 lies off the Moon's disc under the registration</source>
        <translation>--measure %1: %2,%3 は位置合わせのもとで月面の外にあります</translation>
    </message>
    <message>
        <source>measure %1: %2,%3 at %4, %5 to %6,%7 at %8, %9: %10 km (± %11 km for half a pixel at each end)</source>
        <translation>測定 %1: %2,%3（%4, %5）から %6,%7（%8, %9）まで %10 km（両端の半画素で ± %11 km）</translation>
    </message>
    <message>
        <source>; no height: the Sun stands %1 degrees high at the shadow's end</source>
        <translation>。高さなし: 影の先で太陽高度は %1 度です</translation>
    </message>
    <message>
        <source>too near the photo's edge</source>
        <translation>写真の端に近すぎる</translation>
    </message>
    <message>
        <source>the first position does not lie toward the Sun from the second</source>
        <translation>1 つ目の位置が 2 つ目の位置から見て太陽の側にない</translation>
    </message>
    <message>
        <source>the shadow there is shorter than twice the seeing's blur, which cannot tell its ends apart</source>
        <translation>そこの影はシーイングのぼけの２倍より短く、両端を見分けられない</translation>
    </message>
    <message>
        <source>no shadow between two lit sides there</source>
        <translation>そこに両側を照らされた影がない</translation>
    </message>
    <message>
        <source>h = R (cos e / cos(e + L/R) - 1), R 1737.4 km, L to the foot of the point on the Sun's ray seen at the caster (the relief's parallax, %1 km of length, taken out); a tip off the mean sphere moves h by %2 % of its own height</source>
        <translation>h = R (cos e / cos(e + L/R) - 1)、R 1737.4 km、L は影を落とす位置に見える太陽光線上の点の足まで（起伏の視差による長さ %1 km を除く）。影の先が平均球面から外れると、その高さの %2 % だけ h が動く</translation>
    </message>
    <message>
        <source>; as a shadow, its ends found on the photo at %1,%2 and %3,%4 (± %5 and %6 px along the Sun's direction), %7 km long with the Sun %8 degrees high at its end: height %9 km (%10; ± %11 km)</source>
        <translation>。影として、その両端を写真上の %1,%2 と %3,%4 に見つけた（太陽の向きに ± %5 と %6 px）。長さ %7 km、影の先で太陽高度 %8 度: 高さ %9 km（%10。± %11 km）</translation>
    </message>
    <message>
        <source>; as a shadow from the positions as given (its ends not found on the photo: %1), %2 km long with the Sun %3 degrees high at its end: height %4 km (%5; ± %6 km for half a pixel at each end)</source>
        <translation>。与えた位置のままの影として（写真上に両端が見つからない: %1）、長さ %2 km、影の先で太陽高度 %3 度: 高さ %4 km（%5。両端の半画素で ± %6 km）</translation>
    </message>
    <message>
        <source>fit: auto: disc centre %1,%2 radius %3 px from the lit limb (edge residual %4 px over %5 % of the circumference)</source>
        <translation>当てはめ（auto）: 照らされた縁から月面中心 %1,%2、半径 %3 px（縁の残差 %4 px、周の %5 %）</translation>
    </message>
    <message>
        <source>; Sun toward %1 deg on the photo, phase angle %2 deg</source>
        <translation>、太陽は写真上で %1 度の向き、位相角 %2 度</translation>
    </message>
    <message>
        <source>; lit all round (phase angle %1 deg)</source>
        <translation>、全周が照らされている（位相角 %1 度）</translation>
    </message>
    <message>
        <source>found: rotation %1 deg, mirrored, match %2</source>
        <translation>探索結果: 回転 %1 度、鏡像、照合 %2</translation>
    </message>
    <message>
        <source>found: rotation %1 deg, not mirrored, match %2</source>
        <translation>探索結果: 回転 %1 度、鏡像でない、照合 %2</translation>
    </message>
    <message>
        <source> (next best %1 at %2 deg mirrored)</source>
        <translation>（次点 %1、%2 度、鏡像）</translation>
    </message>
    <message>
        <source> (next best %1 at %2 deg)</source>
        <translation>（次点 %1、%2 度）</translation>
    </message>
    <message>
        <source>; searched near the rotation the Sun's direction gives</source>
        <translation>、太陽の向きから決まる回転の近くを探索</translation>
    </message>
    <message>
        <source>; of two near-equal rotations, the session's</source>
        <translation>、ほぼ同等な 2 つの回転からセッションのものを採用</translation>
    </message>
    <message>
        <source>refined: match %1, moved %2 px; error estimate %3 px (the match's)</source>
        <translation>精密化: 照合 %1、移動 %2 px、誤差の見積もり %3 px（照合による）</translation>
    </message>
    <message>
        <source>line %1: %2 is registered %3, the session so far %4</source>
        <translation>%1 行目: %2 は%3として位置合わせされました（これまでのセッションは%4）</translation>
    </message>
    <message>
        <source>mirror-reversed</source>
        <translation>鏡像</translation>
    </message>
    <message>
        <source>not mirror-reversed</source>
        <translation>鏡像でない</translation>
    </message>
    <message>
        <source>line %1: the camera's roll on %2 differs from the session's by %3 deg (rotation %4 deg found, %5 deg expected)</source>
        <translation>%1 行目: %2 のカメラの傾きがセッションと %3 度違います（見つかった回転 %4 度、予測 %5 度）</translation>
    </message>
    <message>
        <source>line %1: %2 is registered %3, lines %4 and %5 %6: the session follows them</source>
        <translation>%1 行目: %2 は%3として位置合わせされましたが、%4 行目と %5 行目は%6です。セッションはそちらに従います</translation>
    </message>
    <message>
        <source>line %1: the camera's roll on %2 differs by %3 deg from that of lines %4 and %5, which agree with each other: the session follows them</source>
        <translation>%1 行目: %2 のカメラの傾きが、互いに一致する %4 行目と %5 行目のものと %3 度違います。セッションはそちらに従います</translation>
    </message>
    <message>
        <source>%1 and drawn into %2</source>
        <translation>%1、「%2」にも描きました</translation>
    </message>
    <message>
        <source>--labels-burn: %1; the map and %2 were written</source>
        <translation>--labels-burn: %1。展開図と「%2」は書き出しました</translation>
    </message>
    <message>
        <source>it is larger than 1 MiB</source>
        <translation>1 MiB を超えています</translation>
    </message>
    <message>
        <source>the photo&apos;s size is not a whole number of pixels</source>
        <translation>写真の大きさが画素の整数ではありません</translation>
    </message>
    <message>
        <source>the view centre lies beyond -360..360 degrees of longitude or -90..90 of latitude</source>
        <translation>月面中心点が経度 -360～360 度、緯度 -90～90 度の範囲外です</translation>
    </message>
    <message>
        <source>--auto finds the registration without clicks; --%1 gives the place of a click, which it does not take</source>
        <translation>--auto はクリックなしで位置合わせします。--%1 はクリックした点の位置を与えるもので、--auto では使いません</translation>
    </message>
    <message>
        <source>expected a file name, got %1</source>
        <translation>ファイル名を指定してください（指定：%1）</translation>
    </message>
    <message>
        <source>the line gives no clicks; give them, or --auto to register the photo without</source>
        <translation>この行にはクリック位置がありません。位置を書き込むか、クリックなしで位置合わせする --auto を指定してください</translation>
    </message>
    <message>
        <source>%1 is the file %2 reads; it is not replaced</source>
        <translation>%1 は %2 が読むファイルです。置き換えません</translation>
    </message>
    <message>
        <source>%1 %2 is the photo %3 itself; it is not replaced</source>
        <translation>%1 の「%2」は写真「%3」そのものです。置き換えません</translation>
    </message>
    <message>
        <source>%1 %2 is %3, which the command writes too; give each file a name of its own</source>
        <translation>%1 の「%2」はこのコマンドが書き出す「%3」と同じファイルです。それぞれに別の名前を付けてください</translation>
    </message>
    <message>
        <source>time: %1 from --time</source>
        <translation>時刻: %1（--time から）</translation>
    </message>
    <message>
        <source>time: %1 from the line's time column</source>
        <translation>時刻: %1（行の time 欄から）</translation>
    </message>
    <message>
        <source>time: %1 from the photograph's EXIF time</source>
        <translation>時刻: %1（写真の EXIF の撮影日時から）</translation>
    </message>
    <message>
        <source>time: %1 from the photograph's EXIF time, which records no offset from UTC: taken as this computer's local time</source>
        <translation>時刻: %1（写真の EXIF の撮影日時から。UTC との時差が記録されていないため、このコンピューターの地方時とみなしました）</translation>
    </message>
    <message>
        <source>expected equatorial or altaz (or auto: told by the frames' rotations), got %1</source>
        <translation>equatorial か altaz（またはコマの回転から決める auto）を指定してください（%1 が指定されました）</translation>
    </message>
    <message>
        <source>--mount tells how a session's frames registered with no clicks turn: it needs --batch and --auto</source>
        <translation>--mount はクリックなしで位置合わせするセッションのフレームの回り方を指定します。--batch と --auto が必要です</translation>
    </message>
    <message>
        <source>--mount altaz needs --site: the frames turn with the parallactic angle there</source>
        <translation>--mount altaz には --site が必要です。フレームはその地点の星位角とともに回ります</translation>
    </message>
    <message>
        <source>expected LON,LAT in degrees or a feature's name, got %1</source>
        <translation>経度,緯度（度）か地形名を指定してください（%1 が指定されました）</translation>
    </message>
    <message>
        <source>expected kilometres per photo pixel, a number above 0, got %1</source>
        <translation>写真 1 画素あたりの km を 0 より大きい数で指定してください（%1 が指定されました）</translation>
    </message>
    <message>
        <source>--near and --photo-scale go together: a close-up is found from a rough centre and its scale (--photo-scale, or --focal-length and --pixel-size)</source>
        <translation>--near と --photo-scale は一緒に指定します。拡大写真はおよその中央と縮尺（--photo-scale、または --focal-length と --pixel-size）から探します</translation>
    </message>
    <message>
        <source>--near gives every photo one rough centre, and a mosaic&apos;s panels each show another place: develop close-ups with --batch, each to its own map</source>
        <translation>--near はすべての写真に 1 つのおよその中央を与えますが、モザイクのパネルはそれぞれ別の場所を写します。拡大写真は --batch でそれぞれの展開図にしてください</translation>
    </message>
    <message>
        <source>--near and --photo-scale need --auto</source>
        <translation>--near と --photo-scale には --auto が必要です</translation>
    </message>
    <message>
        <source>--near needs the photograph's time (--time, or its EXIF time) and no --view-centre: the close-up is matched against the Moon lit as it was then</source>
        <translation>--near には写真の時刻（--time または EXIF の時刻）が必要で、--view-centre は指定できません。拡大写真はそのときの照らされ方の月と照合します</translation>
    </message>
    <message>
        <source>--near: the photograph's time is needed, for the Sun that lights the Moon it is matched against: give --time%1, or a photograph whose EXIF records when it was taken</source>
        <translation>--near: 照合する月を照らす太陽のため、写真の時刻が必要です。--time%1 を指定するか、撮影時刻を EXIF に記録した写真を使ってください</translation>
    </message>
    <message>
        <source> or the line's time column</source>
        <translation>、または行の時刻の列</translation>
    </message>
    <message>
        <source>the middle at %1,%2 turned %3 deg (match %4)</source>
        <translation>中央 %1,%2、回転 %3 度（一致 %4）</translation>
    </message>
    <message>
        <source>at %1 km per pixel the photograph's %2 pixels across span more than the Moon's diameter of %3 km: it is no close-up; check the scale, or leave out --near to find the whole disc</source>
        <translation>1 画素 %1 km では写真の幅 %2 画素が月の直径 %3 km を超えます。拡大写真ではありません。縮尺を確かめるか、--near を外して月面全体を探してください</translation>
    </message>
    <message>
        <source>at %1 km per pixel the photograph's %2 pixels across lie within one pixel of the albedo map (%3 km): it shows nothing to match; check the scale</source>
        <translation>1 画素 %1 km では写真の幅 %2 画素がアルベド地図の 1 画素（%3 km）に収まり、照合するものが写っていません。縮尺を確かめてください</translation>
    </message>
    <message>
        <source>--near %1,%2 lies on the far side of the Moon at the view centre of the photograph's time</source>
        <translation>--near の %1,%2 は写真の時刻の視中心から見て月の裏側にあります</translation>
    </message>
    <message>
        <source>the photograph shows too little light or contrast to be matched against the Moon</source>
        <translation>写真の明るさかコントラストが足りず、月と照合できません</translation>
    </message>
    <message>
        <source>no pose about --near matches the Moon lit as at the photograph's time well enough (best: %1); check --near, --photo-scale and the time</source>
        <translation>--near の周りで、写真の時刻の照らされ方の月と十分に合う位置がありません（最良: %1）。--near、--photo-scale と時刻を確かめてください</translation>
    </message>
    <message>
        <source>two poses match nearly equally well: %1 and %2; a closer --near or two clicks decide</source>
        <translation>2 つの位置がほぼ同じくらい合います: %1 と %2。より近い --near か 2 点のクリックで決めてください</translation>
    </message>
    <message>
        <source>the match places the photograph only to about %1 px (the fit moves that far when a quarter of the photograph is left out); best: %2</source>
        <translation>照合で写真の位置は約 %1 px までしか決まりません（写真の 4 分の 1 を除くとそれだけ動きます）。最良: %2</translation>
    </message>
    <message>
        <source>fit: close-up: %1, %2 km per pixel, %3</source>
        <translation>当てはめ: 拡大写真: %1、1 画素あたり %2 km、%3</translation>
    </message>
    <message>
        <source>; next best %1</source>
        <translation>。次点 %1</translation>
    </message>
    <message>
        <source>albedo match %1; error estimate %2 px (the fit with a quarter of the photograph left out)</source>
        <translation>アルベドの一致 %1。誤差の見積もり %2 px（写真の 4 分の 1 を除いた当てはめから）</translation>
    </message>
    <message>
        <source>close-up</source>
        <translation>拡大写真</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>%1: the line's time %2 has the Moon %3 degrees below the site's horizon; is it in UTC, or given with its offset such as +09:00? The view centre and the Sun are taken from it</source>
        <translation>%1: 行の時刻 %2 では月が観測地の地平線の %3 度下にあります。時刻は UTC、または +09:00 のような時差付きですか？ 月面中心点と太陽の向きはこの時刻から求めています</translation>
    </message>
    <message>
        <source>%1: its EXIF time %2 has the Moon %3 degrees below the site's horizon; is the camera's clock or time zone wrong? The view centre and the Sun are taken from it</source>
        <translation>%1: EXIF の撮影日時 %2 では月が観測地の地平線の %3 度下にあります。カメラの時計か時差の設定が誤っていませんか？ 月面中心点と太陽の向きはこの時刻から求めています</translation>
    </message>
    <message>
        <source>%1: its EXIF time %2 (with no offset from UTC recorded, taken as this computer's local time) has the Moon %3 degrees below the site's horizon; is the camera's clock or time zone wrong? The view centre and the Sun are taken from it</source>
        <translation>%1: EXIF の撮影日時 %2（UTC との時差が記録されていないため、このコンピューターの地方時とみなしました）では月が観測地の地平線の %3 度下にあります。カメラの時計か時差の設定が誤っていませんか？ 月面中心点と太陽の向きはこの時刻から求めています</translation>
    </message>
    <message>
        <source>--site needs --time, or a photograph whose EXIF records when it was taken</source>
        <translation>--site には --time か、撮影日時を EXIF に記録した写真が必要です</translation>
    </message>
    <message>
        <source>--mount auto needs --site: the frames' rotations are told apart by the parallactic angle there</source>
        <translation>--mount auto には --site が必要です: コマの回転はそこでの星位角で見分けます</translation>
    </message>
    <message>
        <source>line %1: camera mount %2, told from the rotations of %3 frames: the parallactic angle turned %4 deg across them, and their camera rolls scatter %5 deg as on an alt-azimuth mount, %6 deg as on an equatorial one</source>
        <translation>%1 行目: 架台は%2（%3 コマの回転から判定）: 星位角はその間に %4 度変わり、カメラの傾きのばらつきは経緯台として %5 度、赤道儀として %6 度</translation>
    </message>
    <message>
        <source>alt-azimuth</source>
        <translation>経緯台</translation>
    </message>
    <message>
        <source>equatorial</source>
        <translation>赤道儀</translation>
    </message>
    <message>
        <source>camera mount not told: the parallactic angle turned %1 deg across the %2 frames registered with no clicks, less than the %3 deg that tells an equatorial mount from an alt-azimuth one; they were compared as on an equatorial mount</source>
        <translation>架台は判定できません: クリックなしで位置合わせした %2 コマの間に星位角は %1 度しか変わらず、赤道儀と経緯台を見分ける %3 度に足りません。赤道儀として比べました</translation>
    </message>
    <message>
        <source>The rough centre &quot;%1&quot; is neither a feature's name nor a longitude and latitude in degrees (LON,LAT, such as -20.1,9.7).</source>
        <translation>おおよその中心「%1」は地形名でも、度で書いた経度と緯度（-20.1,9.7 のような 経度,緯度）でもありません。</translation>
    </message>
    <message>
        <source>the middle at %1, %2, turned %3 degrees (match %4)</source>
        <translation>中央が %1, %2、回転 %3 度（一致度 %4）</translation>
    </message>
    <message>
        <source>The scale &quot;%1&quot; is not a number of kilometres per photo pixel above 0.</source>
        <translation>縮尺「%1」は、写真の 1 画素あたりの km を表す 0 より大きい数ではありません。</translation>
    </message>
    <message>
        <source>The time &quot;%1&quot; is not a date and time such as 2026-12-20T02:00:00Z (UTC) or 2026-12-20T11:00:00+09:00.</source>
        <translation>撮影日時「%1」は、2026-12-20T02:00:00Z（UTC）や 2026-12-20T11:00:00+09:00 のような日時ではありません。</translation>
    </message>
    <message>
        <source>Close-up registration
Found: %1, %2
Scale: %3 km per pixel (%4 pixels per Moon radius)
</source>
        <translation>拡大写真の位置合わせ
見つかった位置: %1、%2
縮尺: 1 画素あたり %3 km（月の半径あたり %4 画素）
</translation>
    </message>
    <message>
        <source>Next best: %1
</source>
        <translation>次点: %1
</translation>
    </message>
    <message>
        <source>Albedo match %1; error estimate %2 pixels
</source>
        <translation>アルベドの一致 %1、誤差の見積もり %2 画素
</translation>
    </message>
    <message>
        <source>The reference points are placed on the photograph where this registration puts them.
</source>
        <translation>基準点は、この位置合わせで写真の上に置いた場所に入ります。
</translation>
    </message>
    <message>
        <source>At %1 km per pixel the photograph's %2 pixels across span more than the Moon's diameter of %3 km: it is no close-up. Check the scale; a photograph of the whole disc is registered by the step box's other entry.</source>
        <translation>1 画素 %1 km では写真の幅 %2 画素が月の直径 %3 km を超えます。拡大写真ではありません。縮尺を確かめてください。月面全体の写真は、ステップの欄の右クリックメニューの「自動位置合わせ…」で位置合わせします。</translation>
    </message>
    <message>
        <source>At %1 km per pixel the photograph's %2 pixels across lie within one pixel of the albedo map (%3 km): it shows nothing to match. Check the scale.</source>
        <translation>1 画素 %1 km では写真の幅 %2 画素がアルベド地図の 1 画素（%3 km）に収まり、照合するものが写っていません。縮尺を確かめてください。</translation>
    </message>
    <message>
        <source>The rough centre lies on the far side of the Moon at the view centre the boxes give.</source>
        <translation>おおよその中心は、欄の撮影時月面中心点から見て月の裏側にあります。</translation>
    </message>
    <message>
        <source>The photograph shows too little light or contrast to be matched against the Moon.</source>
        <translation>写真の明るさかコントラストが足りず、月面と照合できません。</translation>
    </message>
    <message>
        <source>No pose about the rough centre matches the Moon lit as at that time well enough (best: %1); check the rough centre, the scale, the time and the view centre.</source>
        <translation>おおよその中心のまわりに、その時刻に照らされた月面と十分に一致する位置がありません（最良: %1）。おおよその中心、縮尺、撮影日時、撮影時月面中心点を確かめてください。</translation>
    </message>
    <message>
        <source>Two poses match nearly equally well: %1 and %2; a closer rough centre or two clicks decide.</source>
        <translation>ほぼ同じように一致する位置が 2 つあります: %1 と %2。おおよその中心をもっと近くにするか、2 点をクリックしてください。</translation>
    </message>
    <message>
        <source>The match places the photograph only to about %1 pixels; best: %2.</source>
        <translation>照合では写真の位置が約 %1 画素までしか決まりません。最良: %2。</translation>
    </message>
    <message>
        <source>
If the photograph is a close-up that shows no limb, the step box's menu entry &quot;Close-up registration...&quot; matches it about a rough centre at its scale.</source>
        <translation>
周縁の写っていない拡大写真なら、ステップの欄の右クリックメニューの「拡大写真の位置合わせ…」で、おおよその中心と縮尺から位置合わせできます。</translation>
    </message>
    <message>
        <source>Cannot register the close-up: %1</source>
        <translation>拡大写真の位置合わせができません：%1</translation>
    </message>
    <message>
        <source>Close-up registration...</source>
        <translation>拡大写真の位置合わせ…</translation>
    </message>
    <message>
        <source>Close-up registration</source>
        <translation>拡大写真の位置合わせ</translation>
    </message>
    <message>
        <source>a feature's name, or LON,LAT</source>
        <translation>地形名、または 経度,緯度</translation>
    </message>
    <message>
        <source>for example 0.55</source>
        <translation>例: 0.55</translation>
    </message>
    <message>
        <source>for example 2026-12-20T02:00:00Z</source>
        <translation>例: 2026-12-20T02:00:00Z</translation>
    </message>
    <message>
        <source>From a crater's name...</source>
        <translation>クレーター名から…</translation>
    </message>
    <message>
        <source>A close-up that shows no limb is matched against the Moon lit as at the time it was taken, over every rotation and place about the rough centre, at about its scale; the view centre is the one the window's boxes give.</source>
        <translation>周縁の写っていない拡大写真を、撮影日時に照らされた月面と、おおよその中心のまわりのあらゆる回転と位置で、おおよその縮尺で照合します。撮影時月面中心点はウィンドウの欄の値を使います。</translation>
    </message>
    <message>
        <source>Rough centre:</source>
        <translation>おおよその中心:</translation>
    </message>
    <message>
        <source>Scale (km per pixel):</source>
        <translation>縮尺（1 画素あたり km）:</translation>
    </message>
    <message>
        <source>Time taken:</source>
        <translation>撮影日時:</translation>
    </message>
    <message>
        <source>Mirror-reversed (a star diagonal)</source>
        <translation>鏡像（天頂ミラーなど）</translation>
    </message>
    <message>
        <source>expected the focal length in millimetres, a number above 0, got %1</source>
        <translation>焦点距離を mm で、0 より大きい数で指定してください（%1 が指定されました）</translation>
    </message>
    <message>
        <source>expected the camera's pixel size in micrometres, a number above 0, got %1</source>
        <translation>カメラの画素の大きさを µm で、0 より大きい数で指定してください（%1 が指定されました）</translation>
    </message>
    <message>
        <source>--focal-length and --pixel-size go together: the close-up's scale is the pixel size over the focal length, at the Moon's distance</source>
        <translation>--focal-length と --pixel-size は一緒に指定します。拡大写真の縮尺は、画素の大きさを焦点距離で割り月の距離を掛けたものです</translation>
    </message>
    <message>
        <source>--photo-scale and --focal-length with --pixel-size each give the close-up's scale; give one of them</source>
        <translation>--photo-scale と、--focal-length と --pixel-size の組は、どちらも拡大写真の縮尺を与えます。どちらか一方を指定してください</translation>
    </message>
    <message>
        <source>the close-up's scale (--photo-scale, --focal-length, --pixel-size) does not apply to --mosaic</source>
        <translation>拡大写真の縮尺（--photo-scale、--focal-length、--pixel-size）は --mosaic には使えません</translation>
    </message>
    <message>
        <source>near: a close-up needs its scale: give --photo-scale, or --focal-length and --pixel-size</source>
        <translation>near: 拡大写真には縮尺が必要です。--photo-scale、または --focal-length と --pixel-size を指定してください</translation>
    </message>
    <message>
        <source>near: a close-up is registered with no clicks; leave the line's click fields empty</source>
        <translation>near: 拡大写真はクリックなしで位置合わせします。行のクリックの欄は空にしてください</translation>
    </message>
    <message>
        <source>scale hint: %1 km per pixel from --photo-scale</source>
        <translation>縮尺の目安: --photo-scale から 1 画素あたり %1 km</translation>
    </message>
    <message>
        <source>scale hint: %1 km per pixel from --focal-length %2 mm and --pixel-size %3 um at %4 km from the field</source>
        <translation>縮尺の目安: --focal-length %2 mm と --pixel-size %3 µm、写る場所まで %4 km から 1 画素あたり %1 km</translation>
    </message>
</context>
</TS>
