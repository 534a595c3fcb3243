// A .NET peer for the saved record: reads and writes the record with the platform's own
// BinaryFormatter, so the game's codec can be checked against it byte stream for byte stream.
//
//   mono DataPeer.exe read      Base64 of a stream on stdin -> the record as "name=value" lines
//   mono DataPeer.exe write     "name=value" lines on stdin -> Base64 of the BinaryFormatter stream
//   mono DataPeer.exe bench N   Base64 of a stream on stdin -> microseconds per serialize+Base64 and
//                               per Base64+deserialize of that record, over N timed runs
//
// Values in the lines are exact: doubles and floats as the hex of their bits, integers in decimal,
// texts as "null" or "s:" followed by the hex of their UTF-8 bytes, lists and arrays as "null" or
// "[a,b,...]".
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class Data
{
    public double coins;
    public int gems;
    public int highestTier;
    public string lastOnline;
    public List<int> tiersOwned;
    public List<bool> specialsOwned;
    public int[] tiersBought;
    public List<int> boxesOnBoard;
    public int pendingGoldenBoxes;
    public List<int> goldenBoxesOnBoard;
    public float doubleRewardDuration;
    public float quintupleRewardDuration;
    public string lastDailyRewardRedeemed;
    public int dailyRewardStreak;
    public string lastSpinRedeemed;
    public string lastPremiumRedeemed;
    public int tutorialStage;
    public int spinsToday;
    public bool soundOn;
    public bool musicOn;
    public bool unlimitedMoney;
    public int mergedToday;
    public bool mergeTaskRedeemed;
    public int watchedAdsToday;
    public bool adsTaskRedeemed;
    public int[] tierAmountGotCount;
    public int[] tierTaskRedeemed;
    public double earnings;
    public string username;
}

// The record's class is "Data" in whatever library the writer named; everything else resolves as usual.
sealed class DataBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        return typeName == "Data" ? typeof(Data) : null;
    }
}

static class DataPeer
{
    static BinaryFormatter NewFormatter()
    {
        var formatter = new BinaryFormatter();
        formatter.Binder = new DataBinder();
        return formatter;
    }

    static Data Deserialize(BinaryFormatter formatter, string base64)
    {
        using (var stream = new MemoryStream(Convert.FromBase64String(base64)))
        {
            object root = formatter.Deserialize(stream);
            var data = root as Data;
            if (data == null)
                throw new InvalidDataException("the root object is " + (root == null ? "null" : root.GetType().FullName));
            return data;
        }
    }

    static string Serialize(BinaryFormatter formatter, Data data)
    {
        using (var stream = new MemoryStream())
        {
            formatter.Serialize(stream, data);
            return Convert.ToBase64String(stream.ToArray());
        }
    }

    // ---- the text form ----

    static string Hex(byte[] bytes)
    {
        var sb = new StringBuilder(bytes.Length * 2);
        foreach (byte b in bytes) sb.Append(b.ToString("x2", CultureInfo.InvariantCulture));
        return sb.ToString();
    }

    static byte[] Unhex(string s)
    {
        if (s.Length % 2 != 0) throw new FormatException("odd hex length");
        var bytes = new byte[s.Length / 2];
        for (int i = 0; i < bytes.Length; i++)
            bytes[i] = byte.Parse(s.Substring(2 * i, 2), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture);
        return bytes;
    }

    static string FormatDouble(double v) { return BitConverter.DoubleToInt64Bits(v).ToString("x16", CultureInfo.InvariantCulture); }
    static string FormatFloat(float v) { return BitConverter.ToInt32(BitConverter.GetBytes(v), 0).ToString("x8", CultureInfo.InvariantCulture); }
    static string FormatInt(int v) { return v.ToString(CultureInfo.InvariantCulture); }
    static string FormatBool(bool v) { return v ? "true" : "false"; }
    static string FormatText(string v) { return v == null ? "null" : "s:" + Hex(new UTF8Encoding(false, true).GetBytes(v)); }

    static string FormatList<T>(IEnumerable<T> items, Func<T, string> format)
    {
        if (items == null) return "null";
        var parts = new List<string>();
        foreach (T item in items) parts.Add(format(item));
        return "[" + string.Join(",", parts) + "]";
    }

    static double ParseDouble(string s) { return BitConverter.Int64BitsToDouble(long.Parse(s, NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture)); }
    static float ParseFloat(string s) { return BitConverter.ToSingle(BitConverter.GetBytes(int.Parse(s, NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture)), 0); }
    static int ParseInt(string s) { return int.Parse(s, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture); }

    static bool ParseBool(string s)
    {
        if (s == "true") return true;
        if (s == "false") return false;
        throw new FormatException("not a boolean: " + s);
    }

    static string ParseText(string s)
    {
        if (s == "null") return null;
        if (!s.StartsWith("s:", StringComparison.Ordinal)) throw new FormatException("not a text: " + s);
        return new UTF8Encoding(false, true).GetString(Unhex(s.Substring(2)));
    }

    static List<T> ParseList<T>(string s, Func<string, T> parse)
    {
        if (s == "null") return null;
        if (!s.StartsWith("[", StringComparison.Ordinal) || !s.EndsWith("]", StringComparison.Ordinal))
            throw new FormatException("not a list: " + s);
        var list = new List<T>();
        string inner = s.Substring(1, s.Length - 2);
        if (inner.Length > 0)
            foreach (string part in inner.Split(',')) list.Add(parse(part));
        return list;
    }

    static int[] ParseArray(string s)
    {
        List<int> list = ParseList(s, ParseInt);
        return list == null ? null : list.ToArray();
    }

    static string ToText(Data d)
    {
        var sb = new StringBuilder();
        Action<string, string> line = (name, value) => sb.Append(name).Append('=').Append(value).Append('\n');
        line("coins", FormatDouble(d.coins));
        line("gems", FormatInt(d.gems));
        line("highestTier", FormatInt(d.highestTier));
        line("lastOnline", FormatText(d.lastOnline));
        line("tiersOwned", FormatList(d.tiersOwned, FormatInt));
        line("specialsOwned", FormatList(d.specialsOwned, FormatBool));
        line("tiersBought", FormatList(d.tiersBought, FormatInt));
        line("boxesOnBoard", FormatList(d.boxesOnBoard, FormatInt));
        line("pendingGoldenBoxes", FormatInt(d.pendingGoldenBoxes));
        line("goldenBoxesOnBoard", FormatList(d.goldenBoxesOnBoard, FormatInt));
        line("doubleRewardDuration", FormatFloat(d.doubleRewardDuration));
        line("quintupleRewardDuration", FormatFloat(d.quintupleRewardDuration));
        line("lastDailyRewardRedeemed", FormatText(d.lastDailyRewardRedeemed));
        line("dailyRewardStreak", FormatInt(d.dailyRewardStreak));
        line("lastSpinRedeemed", FormatText(d.lastSpinRedeemed));
        line("lastPremiumRedeemed", FormatText(d.lastPremiumRedeemed));
        line("tutorialStage", FormatInt(d.tutorialStage));
        line("spinsToday", FormatInt(d.spinsToday));
        line("soundOn", FormatBool(d.soundOn));
        line("musicOn", FormatBool(d.musicOn));
        line("unlimitedMoney", FormatBool(d.unlimitedMoney));
        line("mergedToday", FormatInt(d.mergedToday));
        line("mergeTaskRedeemed", FormatBool(d.mergeTaskRedeemed));
        line("watchedAdsToday", FormatInt(d.watchedAdsToday));
        line("adsTaskRedeemed", FormatBool(d.adsTaskRedeemed));
        line("tierAmountGotCount", FormatList(d.tierAmountGotCount, FormatInt));
        line("tierTaskRedeemed", FormatList(d.tierTaskRedeemed, FormatInt));
        line("earnings", FormatDouble(d.earnings));
        line("username", FormatText(d.username));
        return sb.ToString();
    }

    static Data FromText(string text)
    {
        var values = new Dictionary<string, string>();
        foreach (string raw in text.Split('\n'))
        {
            string l = raw.TrimEnd('\r');
            if (l.Length == 0) continue;
            int eq = l.IndexOf('=');
            if (eq < 0) throw new FormatException("not a name=value line: " + l);
            values.Add(l.Substring(0, eq), l.Substring(eq + 1));
        }
        Func<string, string> v = name =>
        {
            string value;
            if (!values.TryGetValue(name, out value)) throw new FormatException("missing " + name);
            values.Remove(name);
            return value;
        };
        var d = new Data();
        d.coins = ParseDouble(v("coins"));
        d.gems = ParseInt(v("gems"));
        d.highestTier = ParseInt(v("highestTier"));
        d.lastOnline = ParseText(v("lastOnline"));
        d.tiersOwned = ParseList(v("tiersOwned"), ParseInt);
        d.specialsOwned = ParseList(v("specialsOwned"), ParseBool);
        d.tiersBought = ParseArray(v("tiersBought"));
        d.boxesOnBoard = ParseList(v("boxesOnBoard"), ParseInt);
        d.pendingGoldenBoxes = ParseInt(v("pendingGoldenBoxes"));
        d.goldenBoxesOnBoard = ParseList(v("goldenBoxesOnBoard"), ParseInt);
        d.doubleRewardDuration = ParseFloat(v("doubleRewardDuration"));
        d.quintupleRewardDuration = ParseFloat(v("quintupleRewardDuration"));
        d.lastDailyRewardRedeemed = ParseText(v("lastDailyRewardRedeemed"));
        d.dailyRewardStreak = ParseInt(v("dailyRewardStreak"));
        d.lastSpinRedeemed = ParseText(v("lastSpinRedeemed"));
        d.lastPremiumRedeemed = ParseText(v("lastPremiumRedeemed"));
        d.tutorialStage = ParseInt(v("tutorialStage"));
        d.spinsToday = ParseInt(v("spinsToday"));
        d.soundOn = ParseBool(v("soundOn"));
        d.musicOn = ParseBool(v("musicOn"));
        d.unlimitedMoney = ParseBool(v("unlimitedMoney"));
        d.mergedToday = ParseInt(v("mergedToday"));
        d.mergeTaskRedeemed = ParseBool(v("mergeTaskRedeemed"));
        d.watchedAdsToday = ParseInt(v("watchedAdsToday"));
        d.adsTaskRedeemed = ParseBool(v("adsTaskRedeemed"));
        d.tierAmountGotCount = ParseArray(v("tierAmountGotCount"));
        d.tierTaskRedeemed = ParseArray(v("tierTaskRedeemed"));
        d.earnings = ParseDouble(v("earnings"));
        d.username = ParseText(v("username"));
        foreach (string extra in values.Keys) throw new FormatException("unknown field " + extra);
        return d;
    }

    static void Bench(int n, string base64)
    {
        BinaryFormatter formatter = NewFormatter();
        Data record = Deserialize(formatter, base64);
        string stored = Serialize(formatter, record);
        int warmUp = Math.Max(1000, n / 10);
        for (int i = 0; i < warmUp; i++) Deserialize(formatter, Serialize(formatter, record));

        var watch = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) Serialize(formatter, record);
        double serializeUs = watch.Elapsed.TotalMilliseconds * 1000.0 / n;

        watch.Restart();
        for (int i = 0; i < n; i++) Deserialize(formatter, stored);
        double deserializeUs = watch.Elapsed.TotalMilliseconds * 1000.0 / n;

        Console.Out.Write(string.Format(CultureInfo.InvariantCulture,
            "stream_bytes={0}\nserialize_us={1:F3}\ndeserialize_us={2:F3}\n",
            Convert.FromBase64String(stored).Length, serializeUs, deserializeUs));
    }

    static int Main(string[] args)
    {
        try
        {
            string input = Console.In.ReadToEnd();
            if (args.Length == 1 && args[0] == "read")
            {
                Console.Out.Write(ToText(Deserialize(NewFormatter(), input.Trim())));
            }
            else if (args.Length == 1 && args[0] == "write")
            {
                Console.Out.Write(Serialize(NewFormatter(), FromText(input)) + "\n");
            }
            else if (args.Length == 2 && args[0] == "bench")
            {
                Bench(int.Parse(args[1], CultureInfo.InvariantCulture), input.Trim());
            }
            else
            {
                Console.Error.WriteLine("usage: DataPeer.exe read | write | bench N");
                return 2;
            }
            return 0;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("error: " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
            return 1;
        }
    }
}
