"""A short session in each language of the menu."""

import json

import driver

# The menu's entry, the heading of the elements, the mean residual, a typed date and its month as shown.
LANGUAGES = [
    ("Français", "Éléments orbitaux", "résidu moyen", "25 février 2019", "fév"),
    ("Italiano", "Elementi orbitali", "residuo medio", "25 gennaio 2019", "gen"),
    ("Русский", "Элементы орбиты", "средняя невязка", "25 Мая 2019", "мая"),
    ("Español", "Elementos orbitales", "residuo medio", "25 abril 2019", "abr"),
    ("Deutsch", "Bahnelemente", "mittl. Restfehler", "25. März 2019", "Mär"),
]


class LanguagesTest(driver.TerminalTest):
    def test_dates_hot_spots_and_files_work_in_every_language(self):
        run = self.start_loaded(self.write("few.txt", driver.example_lines(60)))
        for name, heading, residual, date, month in LANGUAGES:
            run.press("M-l")
            run.click_on(name)
            run.wait_for(heading)
            run.answer("e", "Enter new epoch", date)
            run.wait_for_match(rf"^Epoch 2019 {month} 25\.0 TT = JDT \S+ {{27}}Zelvanor")
            run.click_on(residual)
            run.wait_for("0 (*)")
            run.press("0")
            run.wait_until_gone("0 (*)")

            run.press("m")
            run.wait_for("Make ephemeris")
            run.answer("t", "Enter start of", date)
            run.wait_for(f"25 {month} 2019")
            run.press("m")
            run.wait_for(driver.VIEWER)
            run.press("q")
            run.wait_until_gone(driver.VIEWER)
            self.assertIn(heading, (self.directory / "mpec.htm").read_text(encoding="utf-8"))
            (body,) = json.loads(self.read("combined.json"))["objects"].values()
            self.assertIn("Earth", body["elements"]["MOIDs"])

        run.press("f")
        run.wait_for("Full step taken")
        run.press("C-x")
        run.wait_for("Elements saved for re-use")
        run.quit()
        self.start_loaded("few.txt").wait_for("Epoch 2019 Mär 25.0")


if __name__ == "__main__":
    driver.main()
